// The value of a number literal's text: digits with at most one full stop as the decimal point,
// whatever the locale, and an optional exponent.
#pragma once

#include "compiling.h"

#include <string_view>

/// Where a literal's value lies against the extended range.
enum class TLiteralRange : unsigned char {
    Within,
    Overflow,  // beyond the largest magnitude; the value is then infinite
    Underflow, // below the smallest normal magnitude: the value is the nearest denormal or 0
};

struct TLiteralValue {
    Extended Value;
    TLiteralRange Range;
};

/// Text converted to the nearest extended value, ties to even.
TLiteralValue ConvertLiteral(std::string_view Text);
