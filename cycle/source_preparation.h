// Turns the editor's text into the compact text that the parser reads: no comments, no blanks
// outside string constants, one-character operators. Error positions count characters of the
// prepared text; the map kept beside it leads them back to the text the user wrote.
#pragma once

#include "position_map.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A prepared text and where each of its characters came from.
struct TPreparedProgram {
    std::string Text;
    /// One entry per character of Text: the offset in the source of the character it came from
    /// (of a replaced pair, its first character). Then one more, for the place past the end of
    /// Text: the offset after the source character of Text's last character (0 for no text).
    TPositionMap SourceOffset;

    /// The source offset of a 1-based position in Text, as the engine's ErrorPos counts; none
    /// for the positions that name no place (-1 for errors while evaluating, 0 for no text).
    std::optional<uint32_t> SourceOffsetOf(int32_t Position) const;
};

/// Removes the comments that the scanner finds, a comment still open at the end excepted, and
/// replaces ":=", "<=", ">=" and "<>" by "'", "{", "}" and "!" outside string constants.
void PrepareSource(std::string& Text);

/// The text without the characters of codes 1 to 32; the character of code 0 stays. This is
/// what preparation does to the text outside string constants.
std::string Clear(std::string_view Text);

/// Removes one ";" from the end of the text, if there is one.
void DropFinalSemicolon(std::string& Text);

/// PrepareSource, then Clear outside string constants, where only the line breaks and the other
/// control characters but the tab go, then DropFinalSemicolon: the text the engine compiles.
std::string PrepareProgram(std::string_view Text);

/// PrepareProgram with the map from the prepared text back to Source.
/// Checkpoint, when set, is called every few thousand characters: it may throw to end the work.
TPreparedProgram PrepareMappedProgram(std::string_view Source,
                                      const std::function<void()>& Checkpoint = {});
