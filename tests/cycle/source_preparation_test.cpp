/*
 * Checks the steps that turn the editor's text into what the parser reads: comments removed,
 * two-character operators replaced by one character, blanks dropped and a final semicolon taken
 * off. PrepareProgram is tested as a whole, with the map from prepared characters back to the
 * source, and PrepareSource, Clear and DropFinalSemicolon each alone. A plain model of the four
 * replacement scans serves as the reference for the pass that does them at once. The last test
 * covers TPositionMap, which stores offsets, apart from any text.
 */
#include "source_preparation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// The editor's text: lines joined by a carriage return and a line feed, none after the last.
std::string EditorText(std::initializer_list<std::string_view> Lines) {
    // The lines "1" and "+2" become the five characters "1", carriage return, line feed, "+", "2".
    std::string text;
    for (std::string_view line : Lines) {
        if (line.data() != Lines.begin()->data()) text += "\r\n";
        text += line;
    }
    return text;
}

// The replacement scans as specified: each a pass of its own over the text the last one left.
std::string FourReplacementScans(std::string Text) {
    // The order matters where pairs overlap. In "<>=" the third scan joins ">=" first and leaves
    // "<}", in which the fourth finds no "<>"; with the last two swapped the result would be "!=".
    const std::pair<std::string_view, char> pairs[] = {
        {":=", '\''}, {"<=", '{'}, {">=", '}'}, {"<>", '!'}};
    for (const auto& [written, by] : pairs) {
        std::string out;
        for (char c : Text) {
            // Compares with the end of the output, not with the previous input character, so a
            // character already used in a pair cannot begin another. In "<<=" the second "<" joins
            // the "=", which gives "<{".
            if (!out.empty() && out.back() == written[0] && c == written[1])
                out.back() = by;
            else
                out.push_back(c);
        }
        // The next pair must see this scan's result, not the text first passed in.
        Text = out;
    }
    return Text;
}

// Every prepared character comes from a later source character than the one before it, and is
// that character or the replacement of the pair that begins there.
void ExpectMapLeadsBack(std::string_view Source, const char* Name) {
    const TPreparedProgram program = PrepareMappedProgram(Source);
    // One entry more than there are characters: the last one belongs to the end of the text, and
    // the loop below does not look at it. This is an ASSERT because the loop indexes SourceOffset
    // by positions in Text.
    ASSERT_EQ(program.SourceOffset.size(), program.Text.size() + 1) << Name;
    for (size_t i = 0; i < program.Text.size(); ++i) {
        const uint32_t offset = program.SourceOffset[i];
        // Stops the check here, since substr would throw beyond the end and from[0] needs a
        // character to read.
        ASSERT_LT(offset, Source.size()) << Name;
        if (i > 0) {
            // Strictly less, so two prepared characters can neither share a source character nor
            // change places.
            EXPECT_LT(program.SourceOffset[i - 1], offset) << Name << " at " << i;
        }
        const std::string_view from = Source.substr(offset, 2);
        const char c = program.Text[i];
        // "x := 1" becomes "x'1" with the offsets 0, 2 and 5, and offset 2 holds the ":". Only the
        // pair's first character is compared, because a removed comment may stand between the two,
        // as in "x :{c}= 1".
        const bool replaced = (c == '\'' && from[0] == ':') || (c == '{' && from[0] == '<') ||
                              (c == '}' && from[0] == '>') || (c == '!' && from[0] == '<');
        EXPECT_TRUE(c == from[0] || replaced) << Name << " at " << i;
    }
}

// Editor is the input and Prepared the expected output of whichever step a test runs. Both are
// std::string because some rows hold a NUL, at which a plain C string would end; those rows give
// their length.
struct PreparationCase {
    const char* Name;
    std::string Editor;
    std::string Prepared;
};

// Many rows depend on the order of the steps. Comments go before pairs are replaced, so "x :{c}=
// 1" gives "x'1"; blanks go after, so "1 < = 2" stays two operators, "1<=2". A removal can also
// form a new opener: in "((*a*)*b*)1" taking out "(*a*)" leaves "(*b*)1", which is a comment
// again, and only "1" remains.
TEST(PrepareProgramTest, EditorTextsBecomeWhatTheParserReads) {
    const std::vector<PreparationCase> cases = {
        {"line comment takes its line break, statements touch",
         EditorText({"x := 1 // set x", "y := x + 1"}), "x'1y'x+1"},
        {"brace comment and the final semicolon go", "a := 2; { first } b := a * 3;", "a'2;b'a*3"},
        {"adjacent parenthesis-star comments", "(*a*)(*b*)1", "1"},
        {"adjacent brace comments", "{a}{b}1", "1"},
        {"empty brace comment", "{}1", "1"},
        {"(*) is a complete comment", "(*)1", "1"},
        {"/*/ is a complete comment", "/*/1", "1"},
        {"slash-star comment over lines", EditorText({"1 /* a", "b */ + 2"}), "1+2"},
        {"quote line comment closed by the line break", EditorText({"x := 1; ' set x", "y := 2"}),
         "x'1;y'2"},
        {"double-slash comment on the last line", "a := 1; // done", "a'1"},
        {"quote comment on the last line", "x+1 'note", "x+1"},
        {"a lone line feed closes a line comment too", "1 // c\n+2", "1+2"},
        {"unclosed parenthesis-star comment stays", EditorText({"1 (* never", "closed"}),
         "1(*neverclosed"},
        {"unclosed brace comment stays, pairs in it replaced", "1 { a := b", "1{a'b"},
        {"braces do not nest", "{a{b}c}1", "c}1"},
        {"a removal joins what surrounds it into a new opener", "((*a*)*b*)1", "1"},
        {"a removal joins across a line comment's line break", EditorText({"(// c", "*1*) 2"}),
         "2"},
        {"an opener joined over a removed comment and left open stays as joined", "1 ({c}* x",
         "1(*x"},
        {"apostrophe in a brace comment", "{ don't divide by zero } 1", "1"},
        {"apostrophe in a slash-star comment", "/* it's here */ 1", "1"},
        {"apostrophe in a parenthesis-star comment", "(* it's *) 1", "1"},
        {"apostrophe in a double-slash comment", EditorText({"1 // it's", "+2"}), "1+2"},
        {"quote in a brace comment", "{ a 12\" ruler } x:=1; // c", "x'1"},
        {"quote in a parenthesis-star comment", "(* a \"b *) x := 1", "x'1"},
        {"quote in a slash-star comment", "/* \" */ x := 1", "x'1"},
        {"quote in a quote comment", EditorText({"' say \"hi\"", "1"}), "1"},
        {"quote in a double-slash comment", EditorText({"// say \"hi", "1"}), "1"},
        {"double slash in a parenthesis-star comment", "(* a // b *) c", "c"},
        {"parenthesis-star opener in a double-slash comment", EditorText({"// a (* b", "c"}), "c"},
        {"the first opener wins", EditorText({"1 ' a // b", "+2"}), "1+2"},
        {"a brace in a parenthesis-star comment means nothing", "(* { *) 1 }", "1}"},
        {"a quote inside a comment does not open a string", "{\"}a{b}", "a"},
        {"openers inside a string constant are ignored",
         EditorText({"Out(\"(* {x} // 'q /*\")", "1"}), "Out(\"(* {x} // 'q /*\")1"},
        {"double-slash inside a string", "Out(\"a//b\")", "Out(\"a//b\")"},
        {"an unclosed string hides later openers", "Out(\"a) // c", "Out(\"a) // c"},
        {"at-quote stays inside the string", "Out(\"5@\"\"); x:=1", "Out(\"5@\"\");x'1"},
        {"comments and pairs after an at-quote", "Out(\"a@\"b\"); x := 1 // c := 2",
         "Out(\"a@\"b\");x'1"},
        {"at-at is one at sign, the next quote closes", "Out(\"a@@\"); x := 1", "Out(\"a@@\");x'1"},
        {"at-sign escapes the quote after a line break that goes",
         EditorText({"Out(\"a@", "\"b\"); x := 1"}), "Out(\"a@\"b\");x'1"},
        {"at-sign takes a blank literally, the quote after it closes", "Out(\"a@ \"); x := 1",
         "Out(\"a@ \");x'1"},
        {"assignment", "x := 1", "x'1"},
        {"less or equal", "1 <= 2", "1{2"},
        {"a blank keeps the pair apart", "1 < = 2", "1<=2"},
        {"a removed comment joins a pair", "x :{c}= 1", "x'1"},
        {"greater or equal and not equal", "a >= b <> c", "a}b!c"},
        {"pairs are read left to right", "1 <<= 2", "1<{2"},
        {"of <>=, greater or equal is replaced first", "1 <>= 2", "1<}2"},
        {"of <>=, greater or equal first, also across a comment", "1 <>(*c*)= 2", "1<}2"},
        {"pairs inside a string constant stay", "Out(\"x<>y\")", "Out(\"x<>y\")"},
        {"pairs after a string constant are replaced", "\":=<=>=\" <= 1", "\":=<=>=\"{1"},
        {"blanks and tabs inside a string constant stay", "Out( \"a b  c\t\" )",
         "Out(\"a b  c\t\")"},
        {"line breaks inside a string constant go", EditorText({"Out(\"a ", " b\")"}),
         "Out(\"a  b\")"},
        {"other control characters inside a string constant go", "Out(\"a\x01\x1F\vb\")",
         "Out(\"ab\")"},
        {"NUL inside a string constant stays", std::string("\"a\0 \"", 5),
         std::string("\"a\0 \"", 5)},
        {"blanks between names still go", "x d:=1", "xd'1"},
        {"two strings joined by a removed comment keep their blanks", "\"a \"(*c*)\" b\"",
         "\"a \"\" b\""},
        {"pairs after a string with blanks are replaced", "\"a b\" <= 1", "\"a b\"{1"},
        {"a directive's text is code: its blanks go", "#out(a b)", "#out(ab)"},
        {"a string in a directive's text keeps its blanks", "#out(\"a b\")", "#out(\"a b\")"},
        {"quotes in a comment left open are code: blanks go", "1 { say \"a b\"", "1{say\"ab\""},
        {"only blanks and line breaks", EditorText({"  ", "\t ", ""}), ""},
        {"empty text", "", ""},
        {"a single semicolon", ";", ""},
        {"one of two final semicolons goes", "a := 1;;", "a'1;"},
        {"semicolon followed by a comment", "1; { done }", "1"},
        {"NUL stays", std::string("1 \0+ 2", 6), std::string("1\0+2", 4)},
        {"bytes above 127 stay", "\xC3\xA9 := 1", "\xC3\xA9'1"},
    };
    // Each row is prepared twice, once for its text and once for its map, so a new row is covered
    // by both checks.
    for (const PreparationCase& c : cases) {
        EXPECT_EQ(PrepareProgram(c.Editor), c.Prepared) << c.Name;
        ExpectMapLeadsBack(c.Editor, c.Name);
    }
}

// With no comments and no strings, the one pass replaces as the four specified scans do, one
// after the other, each left to right. Every text of up to seven such characters is tried.
TEST(PrepareSourceTest, ReplacesAsTheFourScansInTurn) {
    const std::string alphabet = ":=<>a";
    // Starts with the empty text and grows by one character a round. With five characters and
    // lengths from 0 to 7 that makes 97656 texts.
    std::vector<std::string> texts = {""};
    for (size_t begin = 0, length = 0; length < 7; ++length) {
        // Texts from begin to end are those of the longest length so far. The end is fixed before
        // the inner loop appends, or the loop would run into its own results and not stop.
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        begin = end;
    }
    for (const std::string& text : texts) {
        // PrepareSource changes its argument, and the untouched text is still needed for the
        // reference and the message.
        std::string prepared = text;
        PrepareSource(prepared);
        EXPECT_EQ(prepared, FourReplacementScans(text)) << text;
    }
}

// Without Clear the blanks are still there: each step sees them as separators.
TEST(PrepareSourceTest, KeepsBlanksAndControlCharacters) {
    const std::vector<PreparationCase> cases = {
        {"pair split by a blank", "1 < = 2", "1 < = 2"},
        {"line comment removed with its line break", "x := 1 // c\r\ny", "x ' 1 y"},
        {"unclosed comment kept as it was", "1 (* a \r\n b", "1 (* a \r\n b"},
        {"tab and blank around a comment", "a\t{c} b", "a\t b"},
        {"line break inside a string", "\"a\r\nb\"", "\"a\r\nb\""},
        {"final semicolon kept", "a := 1;", "a ' 1;"},
    };
    for (const PreparationCase& c : cases) {
        std::string text = c.Editor;
        PrepareSource(text);
        EXPECT_EQ(text, c.Prepared) << c.Name;
    }
}

// The bytes \x80 and \xFF are negative where char is signed, so a plain test for at most 32 would
// drop them; their row guards against that. A hexadecimal escape takes in all hex digits that
// follow, so a new row must not put a digit or a letter from a to f straight after one.
TEST(ClearTest, DropsCodesOneToThirtyTwoOnly) {
    const std::vector<PreparationCase> cases = {
        {"blank, tab and line break", "a b\tc\r\nd", "abcd"},
        {"lowest and highest dropped codes", "\x01x\x1Fy\x20z", "xyz"},
        {"NUL stays in place", std::string("a\0 b", 4), std::string("a\0b", 3)},
        {"codes from 33 on stay", "!\x7F\x80\xFF~", "!\x7F\x80\xFF~"},
        {"only dropped characters", " \r\n\t\v\f", ""},
    };
    for (const PreparationCase& c : cases) {
        EXPECT_EQ(Clear(c.Editor), c.Prepared) << c.Name;
    }
}

// Only the very last character counts, and only one is removed. A blank behind the semicolon hides
// it, as in "a; ", so in the whole preparation this step has to follow the removal of blanks.
TEST(DropFinalSemicolonTest, RemovesOneSemicolonAtTheEnd) {
    const std::vector<PreparationCase> cases = {
        {"empty", "", ""},
        {"only a semicolon", ";", ""},
        {"two semicolons", ";;", ";"},
        {"after a value", "a;", "a"},
        {"none at the end", "a", "a"},
        {"at the start only", ";a", ";a"},
        {"blank after it", "a; ", "a; "},
    };
    for (const PreparationCase& c : cases) {
        // A copy, because the step works in place and the rows are const.
        std::string text = c.Editor;
        DropFinalSemicolon(text);
        EXPECT_EQ(text, c.Prepared) << c.Name;
    }
}

// Every step is one pass, however many comments there are.
TEST(PrepareProgramTest, LargeTextWithManyComments) {
    constexpr int kStatements = 100000;
    std::string editor;
    std::string expected;
    for (int i = 0; i < kStatements; ++i) {
        editor += "a := 1; (*x*) {y} /*z*/ // w\r\n' v\r\n";
        expected += "a'1;";
    }
    // The program's final semicolon is dropped, while those between statements stay.
    expected.pop_back();
    EXPECT_EQ(PrepareProgram(editor), expected);
}

} // namespace

// The map gives back every offset put in, looked up, visited in order or taken back: steps of
// every size a byte holds and beyond, steps back, and runs that cross the places where it keeps
// whole offsets.
TEST(PositionMap, GivesBackEveryOffset) {
    // The written row has steps of 0, 1, 254 and 255 and far larger ones, a step back from 1000509
    // to 5, and a last offset too large for a signed 32-bit number.
    const std::vector<std::vector<uint32_t>> cases = {
        {},
        {7},
        {0, 1, 2, 3, 257, 258, 1000000, 1000254, 1000509, 5, 5, 4000000000u},
        [] {
            std::vector<uint32_t> offsets;
            // Every seventh offset jumps ahead and the next falls back: 6 gives 12, 7 gives 2100
            // and 8 gives 16. A thousand entries make the run long.
            for (uint32_t i = 0; i < 1000; ++i) offsets.push_back(i * (i % 7 == 0 ? 300 : 2));
            return offsets;
        }(),
    };
    for (const std::vector<uint32_t>& offsets : cases) {
        TPositionMap map;
        for (const uint32_t offset : offsets) map.push_back(offset);
        ASSERT_EQ(map.size(), offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(map[i], offsets[i]) << i;
        std::vector<uint32_t> visited;
        // The index handed to the callback must count up from 0 without gaps, which the number of
        // offsets visited so far checks.
        map.ForEach([&](size_t i, uint32_t offset) {
            EXPECT_EQ(i, visited.size());
            visited.push_back(offset);
        });
        EXPECT_EQ(visited, offsets);
        // Taken back one by one, every last offset is the one pushed before it.
        for (size_t i = offsets.size(); i-- > 0;) {
            // Reading back after each removal shows that pop_back restores the previous offset,
            // also when the removed step was large or negative.
            EXPECT_EQ(map.back(), offsets[i]) << i;
            map.pop_back();
        }
        EXPECT_EQ(map.size(), 0u);
    }
}
