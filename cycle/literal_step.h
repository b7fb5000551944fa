// Changing a number literal by steps, as a drag over it or a slider does: the literal keeps its
// form (its leading zeros, its decimals at least, its exponent as written),
// so it reads back as the same kind of literal, and its value is exact in decimal. Its minus,
// written in front, goes when the value is no longer negative and comes back below 0.
#pragma once

#include "decimal_number.h"

#include <optional>
#include <string>
#include <string_view>

/// How a literal is written.
struct TLiteralForm {
    /// The minus and the blanks after it, as written; empty when there is none.
    std::string Sign;
    /// The digits before the point that a value keeps at least: all that were written when they
    /// began with a leading zero ("007"), else one, or none for a literal such as ".5".
    size_t IntegerDigits = 0;
    bool Point = false;
    size_t Decimals = 0;
    /// The exponent as written ("e-3", "E+04"), empty when there is none, and its value.
    std::string ExponentText;
    int Exponent = 0;

    /// The power of ten of one unit of the last written place: -2 for "2.50", -3 for "1e-3".
    int StepExponent() const { return Exponent - int(Decimals); }
};

struct TReadLiteral {
    TLiteralForm Form;
    TDecimal Value;
};

/// A literal's text, a minus and blanks in front included; none when it is no literal, or when
/// its exponent lies beyond every extended value.
std::optional<TReadLiteral> ReadLiteral(std::string_view Text);

/// The literal of Form's kind that shows Value, with more decimals where Value needs them.
/// None when it would lie beyond the extended range, or when Value is negative, Form has no
/// minus and SignAllowed is false.
std::optional<std::string> WriteLiteral(const TLiteralForm& Form, const TDecimal& Value,
                                        bool SignAllowed);

/// The literal Text changed by Count steps of 10^StepExponent; none where it cannot be
/// (WriteLiteral).
std::optional<std::string> StepLiteral(std::string_view Text, int64_t Count, int StepExponent,
                                       bool SignAllowed);
