// The words of a prepared program as the parser reads them: numbers, names, string constants,
// directives and single characters. The parser reads them the same way wherever they stand, so
// they can be told apart without parsing.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

enum class TTokenKind : unsigned char {
    Number,    // digits [ "." digits ] [ exponent ], or "." digits [ exponent ]
    Name,      // a letter, then letters and digits
    String,    // '"' to the closing '"', "@" taking the next character
    Directive, // "#" name [ "(" text ")" ]
    Character, // any other character, one at a time
};

/// The characters [Begin, End) of a prepared text.
struct TToken {
    TTokenKind Kind;
    size_t Begin;
    size_t End;
};

/// The tokens of a prepared text, in order; they cover it.
std::vector<TToken> ReadTokens(std::string_view Prepared);

/// Whether an operand ends with the token: after it, "-" subtracts instead of negating.
bool EndsOperand(const TToken& Token, std::string_view Prepared);
