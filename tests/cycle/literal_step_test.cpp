/*
 * Checks how number literals are found in a program's text and stepped up or down at the caret.
 * Scrubbed chains the calls as an editor would: find the literals, pick the one at the caret, read
 * it, step it and put the new text in its place. Each way of failing returns a message of its own,
 * so a table row can expect a certain failure just as it expects a changed text. The last test
 * looks at the found places themselves.
 */
#include "literal_step.h"
#include "number_literals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The text after Steps steps of the literal at the caret, the caret marked by "|"; Finer is how
// many places finer than the literal's own last one the step is (1 for Ctrl, -1 for Shift).
// Unchanged when nothing scrubs there or the step cannot be written.
std::string Scrubbed(std::string Marked, int64_t Steps, int Finer = 0) {
    // Marked must hold a "|": without one, erase throws std::out_of_range. Once the mark is
    // erased, its index is the caret's offset in the plain text: "x:=2|" becomes "x:=2" with the
    // caret at 4.
    const size_t caret = Marked.find('|');
    std::string text = Marked.erase(caret, 1);
    const std::optional<TLiteralPlace> literal = LiteralAtCaret(FindLiterals(text), caret);
    if (!literal) return "no literal";
    // Begin to End covers the literal's own minus where it has one, so the sign is read, stepped
    // and replaced together with the digits.
    const std::string written = text.substr(literal->Begin, literal->End - literal->Begin);
    const std::optional<TReadLiteral> read = ReadLiteral(written);
    if (!read) return "unreadable";
    // The step is a power of ten, and Finer lowers its exponent. For "2.5" the last place is -1;
    // Finer -1 makes it 0, so one step gives 3.5. For "2" Finer 1 makes it -1, so one step gives
    // 2.1.
    const std::optional<std::string> stepped =
        StepLiteral(written, Steps, read->Form.StepExponent() - Finer, literal->SignAllowed);
    if (!stepped) return "unchanged";
    return text.replace(literal->Begin, written.size(), *stepped);
}

// Marked is a std::string because one row builds its text at run time, with 4940 zeros after the
// caret.
struct StepCase {
    const char* Name;
    std::string Marked;
    int64_t Steps;
    int Finer;
    const char* After;
};

// The rows pin down three things: the written form is kept (width, decimals, exponent), a sign
// comes and goes at 0, and a step is refused where its result could not be written or read back.
// In "a-2" the minus is the operator, so the literal is 2 alone; three steps down make it -1 and
// the text "a--1". In "x:=-0.5" the minus belongs to the literal, and one step down gives -0.6.
TEST(LiteralStepTest, StepsTheLiteralAtTheCaretInItsLastWrittenPlace) {
    const std::vector<StepCase> cases = {
        {"an integer, caret after it, at the text's end", "r:=2|", 3, 0, "r:=5"},
        {"at the text's start, caret before it", "|2+x", 1, 0, "3+x"},
        {"a carry adds a digit", "x:=9|", 1, 0, "x:=10"},
        {"a digit less", "x:=10|;", -1, 0, "x:=9;"},
        {"leading zeros keep the width", "x:=0|07;", 3, 0, "x:=010;"},
        {"trailing zeros keep the decimals", "k:=2.5|0", 1, 0, "k:=2.51"},
        {"down to zero keeps the decimals", "k:=0.1|0", -10, 0, "k:=0.00"},
        {"a point without decimals stays", "x:=1|.", 1, 0, "x:=2."},
        {"a leading point stays while below 1", "x:=.|5", -2, 0, "x:=.3"},
        {"a leading point gains a digit above 1", "x:=.|5", 5, 0, "x:=1.0"},
        {"an exponent steps the mantissa's last place", "x := 1|e-3", 1, 0, "x := 2e-3"},
        {"an exponent as written, sign and capital", "x:=1.5E+3|", 5, 0, "x:=2.0E+3"},
        {"the mantissa grows, the exponent stays", "9|e2", 1, 0, "10e2"},
        {"no digit lost beyond 19 digits", "12345678901234567890123|", 1, 0,
         "12345678901234567890124"},
        {"Shift: ten times the step", "x:=2.|5", 1, -1, "x:=3.5"},
        {"Ctrl: a tenth of the step, with the decimal it needs", "x:=2|", 1, 1, "x:=2.1"},
        {"Ctrl on an exponent", "1|e-3", -1, 1, "0.9e-3"},
        {"crossing 0 downwards writes a minus", "x := 1|", -3, 0, "x := -2"},
        {"crossing 0 upwards drops the minus", "x:=-2|", 3, 0, "x:=1"},
        {"the minus comes back where it was", "x:=-|0.5", -1, 0, "x:=-0.6"},
        {"a minus parted by blanks stays as written", "x:=- 2|", 1, 0, "x:=- 1"},
        {"a minus parted by blanks goes at 0", "x:=- 1|", 1, 0, "x:=0"},
        {"the caret on the minus", "y:=|-3", 1, 0, "y:=-2"},
        {"a minus that subtracts stays; the literal gains its own", "a-2|", -3, 0, "a--1"},
        {"after an operator", "a*2|+1", -3, 0, "a*-1+1"},
        {"after a power", "2^3|", 1, 0, "2^4"},
        {"before an operator", "3|*2", 1, 0, "4*2"},
        {"inside a call", "Sin(1|,2)", -2, 0, "Sin(-1,2)"},
        {"at the start of the text, negative", "|1", -2, 0, "-1"},
        {"a minus in front after a comment: no second minus", "x:=-{c}2|", -3, 0, "unchanged"},
        {"a minus in front after a comment: positive steps", "x:=-{c}2|", 1, 0, "x:=-{c}3"},
        {"after an operand a minus would subtract", "(1) 2|", -3, 0, "unchanged"},
        {"beyond the extended range", "1e4932|", 1, 0, "unchanged"},
        {"back within the range", "1e4932|", -1, 0, "0e4932"},
        {"digits alone beyond the range", "1|" + std::string(4940, '0'), 1, 0, "unchanged"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Scrubbed(c.Marked, c.Steps, c.Finer), c.After);
    }
}

// All rows must fail at the lookup, with "no literal"; "unchanged" would mean that a literal was
// found and only its step refused. Most rows put the caret beside a digit that the parser reads as
// part of something else, such as a name, a comment, a string or a longer number.
TEST(LiteralStepTest, NothingScrubsOutsideNumbers) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a digit of a name", "x|2 := 1"},
        {"a name", "ab|c+1"},
        {"an operator between blanks", "1 +| 2"},
        {"a line comment", "1; // 5|"},
        {"a brace comment", "{ 5| } 1"},
        {"an unclosed comment at the end", "1; { 5|"},
        {"a string constant", "Out(\"5|\")"},
        {"a directive's text", "#out(5|)"},
        {"a blank inside: the parser reads 12", "1 2|"},
        {"a blank before an exponent: the parser reads 2e3", "2| e3"},
        {"a line break inside: the parser reads 12", "1\n|2"},
        {"after a point, which would read as its own once the minus went", ". --|2"},
        {"after a number's e, which would take it for an exponent", "1e\n-|2"},
    };
    for (const auto& [name, marked] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Scrubbed(marked, 1), "no literal");
    }
}

TEST(LiteralStepTest, FindsEveryLiteralWithItsPlace) {
    const std::string text = "a:=-1.5; b:=a-2e3; (* 7 *) c:=x2*.25";
    // Offsets count from 0 and End is one past the last character: "-1.5" fills 3 to 6, so its
    // place is 3 to 7. The minus before 2e3 subtracts and is left out, so that place begins at 14.
    // The 7 in the comment and the 2 of x2 give no place.
    const std::vector<TLiteralPlace> expected = {{3, 7, true}, {14, 17, true}, {33, 36, true}};
    EXPECT_EQ(FindLiterals(text), expected);
    // Offset 7 is the semicolon after "-1.5". The literal does not hold that character, but a
    // caret there still touches the literal's end, so the two lookups must differ.
    EXPECT_EQ(LiteralHolding(expected, 7), std::nullopt);
    EXPECT_EQ(LiteralAtCaret(expected, 7), expected[0]);
}

} // namespace
