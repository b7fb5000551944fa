/*
 * Checks how the scanner divides program text into code, string constants and comments, both for a
 * whole text and line by line. ScanText hands spans to a collector and leaves in the state what
 * the following text needs. The spans are turned into a mask with one letter per byte, which can
 * be compared at a glance. For line-by-line use, one state goes through all lines in order, with
 * EndLine called after each in place of the line break.
 */
#include "scanner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// For the messages of failed comparisons.
void PrintTo(const TScanState& State, std::ostream* Out) {
    *Out << "mode " << int(State.Mode) << ", joinable \"" << State.Joinable << '"';
}

namespace {

// One letter per byte: ' ' code, 's' string constant, 'c' comment. Checks on the way that the
// spans cover the text in order.
std::string Mask(std::string_view Text, const std::vector<TSpan>& Spans, size_t Start = 0) {
    std::string mask;
    for (const TSpan& span : Spans) {
        // Each span must begin where the mask built so far ends. A gap or overlap would otherwise
        // shift the letters unnoticed.
        EXPECT_EQ(span.Begin, Start + mask.size()) << "a gap or an overlap in " << Text;
        const char letter = span.Kind == TSpanKind::Code     ? ' '
                            : span.Kind == TSpanKind::String ? 's'
                                                             : 'c';
        // End is exclusive: for "a // b" the spans 0 to 2 and 2 to 6 give two blanks and four c.
        mask.append(span.End - span.Begin, letter);
    }
    // The check in the loop cannot see text left over after the last span.
    EXPECT_EQ(mask.size(), Text.size() - Start) << Text;
    return mask;
}

std::string MaskOf(std::string_view Text) {
    TScanState state;
    TSpanCollector spans;
    ScanText(Text, state, spans);
    return Mask(Text, spans.Spans);
}

struct MaskCase {
    const char* Name;
    std::string Text;
    std::string Mask;
};

// A removed comment can join its neighbours into a new opener. In "((*c*)*)5" the first
// parenthesis meets the star after the inner comment, so all eight bytes before the 5 are comment.
// The at-sign takes the next byte that preparation keeps: in "a@ "b" it takes the blank, so the
// quote after it closes the string and the later one opens another.
TEST(ScannerTest, TellsCommentsAndStringsFromCode) {
    const std::vector<MaskCase> cases = {
        {"double-slash comment to the end", "a // b", "  cccc"},
        {"quote comment to the end", "a ' b", "  ccc"},
        {"parenthesis-star comment", "(* a *) b", "ccccccc  "},
        {"slash-star comment", "/* a */ b", "ccccccc  "},
        {"brace comment", "{ a } b", "ccccc  "},
        {"a line comment takes its CR LF", "1 // c\r\n2", "  cccccc "},
        {"a line comment takes a lone LF", "1 ' c\n2", "  cccc "},
        {"a string hides comment openers", "\"a//b{\" c", "sssssss  "},
        {"at-quote stays in the string", "\"a@\"b\" x", "ssssss  "},
        {"at-at is one at sign, the quote after it closes", "\"a@@\" x", "sssss  "},
        {"at-sign escapes across a line break that preparation drops", "\"a@\r\n\"b\" x",
         "ssssssss  "},
        {"at-sign takes a blank literally, the quote after it closes", "\"a@ \"b\" x", "sssss sss"},
        {"at-sign takes a tab literally", "\"@\t\" x", "ssss  "},
        {"an apostrophe inside a brace comment", "{ it's } x", "cccccccc  "},
        {"a quote inside a parenthesis-star comment", "(* \" *) x", "ccccccc  "},
        {"a double slash inside a parenthesis-star comment", "(* a // b *) c", "cccccccccccc  "},
        {"a brace inside a quote comment", "' a {\r\nb", "ccccccc "},
        {"(*) is complete", "(*)1", "ccc "},
        {"/*/ is complete", "/*/1", "ccc "},
        {"a removal joins ( and * into an opener", "((*c*)*)5", "cccccccc "},
        {"a removal joins / and * into an opener", "a/(*c*)*b*/c", " cccccccccc "},
        {"a line comment's removal joins the next line", "(// c\r\n*1*)", "ccccccccccc"},
        {"an open comment at the end", "x(* open", " ccccccc"},
        {"an open string at the end", "\"open (* x", "ssssssssss"},
        {"bytes above 127 in a comment and a string", "{\xC3\xA9} \"\xC3\xA9\"", "cccc ssss"},
    };
    for (const MaskCase& c : cases) EXPECT_EQ(MaskOf(c.Text), c.Mask) << c.Name;
}

// Lines carry no line breaks, and Masks has one entry for each of them.
struct LinesCase {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<std::string> Masks;
};

// Each line scanned from the state that the line before left gives the masks of the whole
// text, and the state that scanning the whole text up to that line's start gives.
TEST(ScannerTest, ResumesAtEveryLineStart) {
    // In the last case the parenthesis has already been given out as code with its own line, yet
    // the star on the next line must still join it. The state has to carry it across.
    const std::vector<LinesCase> cases = {
        {"a block comment over three lines", {"x (* a", "b", "c *) y"}, {"  cccc", "c", "cccc  "}},
        {"a string over two lines", {"Out(\"a", "b\") "}, {"    ss", "ss  "}},
        {"an at-sign ending a line escapes the next line's quote",
         {"\"a@", "\"b\" x"},
         {"sss", "sss  "}},
        {"a line comment ends with its line", {"1 // (*", "2"}, {"  ccccc", " "}},
        {"a brace comment after a line comment", {"' {", "{", "} z"}, {"ccc", "c", "c  "}},
        {"a ( before a comment spanning lines joins a * after it",
         {"({ a", "}*b*) 1"},
         {" ccc", "ccccc  "}},
    };
    for (const LinesCase& c : cases) {
        // Kept across the lines of a case and fresh for each case.
        TScanState state;
        std::string whole;
        for (size_t i = 0; i < c.Lines.size(); ++i) {
            TSpanCollector spans;
            ScanText(c.Lines[i], state, spans);
            // Ends what a line break ends. Without it the comment in "1 // (*" would run on and
            // take in the 2 of the next line.
            EndLine(state);
            EXPECT_EQ(Mask(c.Lines[i], spans.Spans), c.Masks[i]) << c.Name << ", line " << i;
            whole += c.Lines[i] + "\r\n";
            TScanState fromStart;
            TSpanCollector ignored;
            ScanText(whole, fromStart, ignored);
            // Compares the whole state, not just the mode, so a difference that would show only in
            // later text is found here.
            EXPECT_EQ(state, fromStart) << c.Name << ", after line " << i;
        }
    }
}

} // namespace
