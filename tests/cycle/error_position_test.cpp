/*
 * Compiles faulty programs and checks that the engine's error position leads back to the right
 * line and column of the document as written. Preparation drops blanks and comments and shortens
 * operators, so the engine counts in a different text from the one the user sees. The way back
 * runs from ErrorPos through SourceOffsetOf to a byte offset in the document, then through
 * LineColumnAt to a place. The first test takes the whole way, and the other two check each half
 * by itself. Engine positions, lines and columns count from one, byte offsets from zero.
 */
#include "compiling.h"
#include "source_preparation.h"
#include "text_position.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Place is where the engine stopped, which need not be the faulty character: for "Sin + 1" it is
// column 7, the 1, not the plus sign.
struct ErrorCase {
    const char* Name;
    std::string Document;
    int32_t ErrorCode;
    TLineColumn Place;
};

// Where the engine's error lies in the document, through the preparation's map.
std::optional<TLineColumn> CompileErrorPlace(const std::string& Document, int32_t& ErrorCode) {
    const TPreparedProgram program = PrepareMappedProgram(Document);
    TCompiler compiler;
    // Several cases call Out or Sin, so the built-in functions have to be known before Compile.
    compiler.RegisterBuiltins();
    compiler.Reset();
    compiler.Compile(program.Text);
    // Set before the early return below, so the caller can check the code even when the position
    // maps to no place.
    ErrorCode = compiler.ErrorCode;
    const std::optional<uint32_t> offset = program.SourceOffsetOf(compiler.ErrorPos);
    if (!offset) return std::nullopt;
    // Lines are counted in the document, because the prepared text has lost its line breaks.
    return LineColumnAt(Document, *offset);
}

TEST(ErrorPositionTest, CompileErrorsAreFoundInTheDocument) {
    const std::vector<ErrorCase> cases = {
        {"blanks before the leftover name", "x := 1 y", 11, {1, 8}},
        {"a line break before it", "x := 1\r\ny := 2", 11, {2, 1}},
        {"tabs count as one column", "\tx := 1\t\ty", 11, {1, 10}},
        {"a double-slash and a parenthesis-star comment",
         "// note\r\nx := 1 (* c *) y",
         11,
         {2, 16}},
        {"a quote, a brace and a slash-star comment",
         "' it's\r\n{ a } x := 2 /* b */ z",
         11,
         {2, 22}},
        {"a slash-star comment over two lines", "/* one\r\ntwo */ 1 )", 11, {2, 10}},
        {"two-character operators before it", "x := 1 <> 2 >= 3 <= 4 )", 11, {1, 23}},
        {"an at-quote inside a string before it", "Out(\"a@\"b\") )", 11, {1, 13}},
        {"blanks inside a string before it", "Out(\"a b  c\") )", 11, {1, 15}},
        {"a tab inside a string before it", "Out(\"\tx\") )", 11, {1, 11}},
        {"an at-sign taking a blank before it", "Out(\"a@ \") )", 11, {1, 12}},
        {"a line break inside a string before it", "Out(\"a\r\n b\") )", 11, {2, 6}},
        {"an unclosed string ending in blanks: after its last blank",
         "x := 1;\r\n\"a b  ",
         9,
         {2, 7}},
        {"characters of two bytes before it", "{ caf\xC3\xA9 } Out(\"\xC3\xA9\") )", 11, {1, 19}},
        {"a function name without its parenthesis", "Sin + 1", 8, {1, 7}},
        {"a missing parenthesis: just after the last character, before the comment",
         "x := (1 + 2 // sum",
         7,
         {1, 12}},
        {"a missing operand before the final semicolon", "x := 1 +;", 13, {1, 9}},
        {"an unclosed string", "x := 1;\r\n\"ab", 9, {2, 4}},
    };
    for (const ErrorCase& c : cases) {
        int32_t code = 0;
        const std::optional<TLineColumn> place = CompileErrorPlace(c.Document, code);
        EXPECT_EQ(code, c.ErrorCode) << c.Name;
        // Stops the test here, since the next check dereferences the place.
        ASSERT_TRUE(place.has_value()) << c.Name;
        EXPECT_EQ(*place, c.Place)
            << c.Name << ": line " << place->Line << ", column " << place->Column;
    }
}

TEST(ErrorPositionTest, PositionsThatNameNoPlaceMapToNothing) {
    const TPreparedProgram program = PrepareMappedProgram("a := 1");
    // The positions below hold for these three characters only: a comes from offset 0, the quote
    // from the colon at 2, and 1 from offset 5.
    ASSERT_EQ(program.Text, "a'1");
    EXPECT_EQ(program.SourceOffsetOf(-1), std::nullopt);
    EXPECT_EQ(program.SourceOffsetOf(0), std::nullopt);
    EXPECT_EQ(program.SourceOffsetOf(1), 0u);
    EXPECT_EQ(program.SourceOffsetOf(2), 2u);
    EXPECT_EQ(program.SourceOffsetOf(3), 5u);
    // One past the last prepared character is still a place, just after that character in the
    // source. Errors about something missing at the end need it.
    EXPECT_EQ(program.SourceOffsetOf(4), 6u);
    EXPECT_EQ(program.SourceOffsetOf(5), std::nullopt);
    // Nothing is left of this text, so its end position falls back to the start of the document.
    EXPECT_EQ(PrepareMappedProgram(" { } ").SourceOffsetOf(1), 0u);
}

struct PlaceCase {
    const char* Name;
    std::string Text;
    // Counted in bytes, while Place counts characters: the x after a two-byte character has offset
    // 2 but column 2, not 3.
    size_t Offset;
    TLineColumn Place;
};

TEST(LineColumnTest, CountsLinesAndCharacters) {
    const std::vector<PlaceCase> cases = {
        {"start", "ab", 0, {1, 1}},
        {"after the last character", "ab", 2, {1, 3}},
        {"after CR LF", "a\r\nb", 3, {2, 1}},
        {"the LF of CR LF is still the first line", "a\r\nb", 2, {1, 3}},
        {"lone LF", "a\nb", 2, {2, 1}},
        {"lone CR", "a\rb", 2, {2, 1}},
        {"LF CR is two line breaks", "a\n\rb", 3, {3, 1}},
        {"empty lines", "\r\n\r\n\r\nx", 6, {4, 1}},
        {"a two-byte character is one column", "\xC3\xA9x", 2, {1, 2}},
        {"a four-byte character is one column", "\xF0\x9F\x98\x80x", 4, {1, 2}},
        {"inside a character's bytes: that character", "a\xE2\x82\xAC", 3, {1, 2}},
        {"past the end: after the last character", "ab", 9, {1, 3}},
    };
    for (const PlaceCase& c : cases) EXPECT_EQ(LineColumnAt(c.Text, c.Offset), c.Place) << c.Name;
}

} // namespace
