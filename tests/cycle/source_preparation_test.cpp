#include "source_preparation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The editor's text: lines joined by a carriage return and a line feed, none after the last.
std::string EditorText(std::initializer_list<std::string_view> Lines) {
    std::string text;
    for (std::string_view line : Lines) {
        if (line.data() != Lines.begin()->data()) text += "\r\n";
        text += line;
    }
    return text;
}

struct PreparationCase {
    const char* Name;
    std::string Editor;
    std::string Prepared;
};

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
        {"unclosed quote line comment stays", "x+1 'note", "x+1'note"},
        {"unclosed parenthesis-star comment stays", EditorText({"1 (* never", "closed"}),
         "1(*neverclosed"},
        {"unclosed double-slash comment stays", "1 + 2 // last line", "1+2//lastline"},
        {"a lone line feed does not close a line comment", "1 // c\n+2", "1//c+2"},
        {"braces do not nest", "{a{b}c}1", "c}1"},
        {"a removal joins what surrounds it into a new opener", "((*a*)*b*)1", "1"},
        {"a quote inside a comment does not open a string", "{\"}a{b}", "a"},
        {"openers inside a string constant are ignored",
         EditorText({"Out(\"(* {x} // 'q /*\")", "1"}), "Out(\"(*{x}//'q/*\")1"},
        {"double-slash inside a string", "Out(\"a//b\")", "Out(\"a//b\")"},
        {"an unclosed string hides later openers", "Out(\"a) // c", "Out(\"a)//c"},
        {"a quote inside a line comment is part of it", EditorText({"1 // it's", "+2"}), "1+2"},
        {"double-slash comments go before quote comments", EditorText({"1 ' a // b", "+2"}),
         "1'a+2"},
        {"parenthesis-star comments go before brace comments", "(* { *) 1 }", "1}"},
        {"assignment", "x := 1", "x'1"},
        {"less or equal", "1 <= 2", "1{2"},
        {"a blank keeps the pair apart", "1 < = 2", "1<=2"},
        {"greater or equal and not equal", "a >= b <> c", "a}b!c"},
        {"pairs are read left to right", "1 <<= 2", "1<{2"},
        {"pairs inside a string constant stay", "Out(\"x<>y\")", "Out(\"x<>y\")"},
        {"pairs after a string constant are replaced", "\":=<=>=\" <= 1", "\":=<=>=\"{1"},
        {"blanks inside a string constant go", "Out(\"a b\")", "Out(\"ab\")"},
        {"only blanks and line breaks", EditorText({"  ", "\t ", ""}), ""},
        {"empty text", "", ""},
        {"a single semicolon", ";", ""},
        {"one of two final semicolons goes", "a := 1;;", "a'1;"},
        {"semicolon followed by a comment", "1; { done }", "1"},
        {"NUL stays", std::string("1 \0+ 2", 6), std::string("1\0+2", 4)},
        {"bytes above 127 stay", "\xC3\xA9 := 1", "\xC3\xA9'1"},
    };
    for (const PreparationCase& c : cases) {
        EXPECT_EQ(PrepareProgram(c.Editor), c.Prepared) << c.Name;
    }
}

// Without Clear the blanks are still there: each step sees them as separators.
TEST(PrepareSourceTest, KeepsBlanksAndControlCharacters) {
    const std::vector<PreparationCase> cases = {
        {"pair split by a blank", "1 < = 2", "1 < = 2"},
        {"line comment removed with its line break", "x := 1 // c\r\ny", "x ' 1 y"},
        {"unclosed comment kept as it was", "1 (* a \r\n b", "1 (* a \r\n b"},
        {"tab and blank around a comment", "a\t{c} b", "a\t b"},
        {"final semicolon kept", "a := 1;", "a ' 1;"},
    };
    for (const PreparationCase& c : cases) {
        std::string text = c.Editor;
        PrepareSource(text);
        EXPECT_EQ(text, c.Prepared) << c.Name;
    }
}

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
    expected.pop_back();
    EXPECT_EQ(PrepareProgram(editor), expected);
}

} // namespace
