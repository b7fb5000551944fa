// The number literals of a program's text that can be changed in place, as a drag over a number
// or a slider changes them: those that the parser reads as one number, written without a blank
// or a comment inside, outside comments and string constants. A minus in front that negates the
// literal, not one that subtracts, is part of it: it goes and comes as the value crosses 0.
//
// The functions read the text's ASCII characters; every other byte is a character that is
// neither blank, letter, digit nor operator, so a caller may stand one byte for each character
// of a text that is not ASCII.
#pragma once

#include "program_tokens.h"
#include "source_preparation.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

/// A number literal in a text, at byte offsets.
struct TLiteralPlace {
    /// The literal's first character, or the minus in front that negates it.
    size_t Begin;
    /// Past the literal's last character.
    size_t End;
    /// Whether a minus may stand in front: it has one, or one written there would read as the
    /// literal's sign. Not so after an operand, where it would subtract, nor after a minus that
    /// a comment parts from the literal, where it would negate twice.
    bool SignAllowed;

    bool operator==(const TLiteralPlace&) const = default;
};

/// The literals of Text, in order.
std::vector<TLiteralPlace> FindLiterals(std::string_view Text);
/// The same, for Text prepared as Program and read into Tokens already.
std::vector<TLiteralPlace> FindLiterals(std::string_view Text, const TPreparedProgram& Program,
                                        const std::vector<TToken>& Tokens);

/// The literal that holds the character at Offset.
std::optional<TLiteralPlace> LiteralHolding(const std::vector<TLiteralPlace>& Literals,
                                            size_t Offset);
/// The literal that a caret at Offset stands in or next to; the one after it when two touch.
std::optional<TLiteralPlace> LiteralAtCaret(const std::vector<TLiteralPlace>& Literals,
                                            size_t Offset);
