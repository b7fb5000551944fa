// Numbers exactly as they are written in decimal, for changing a literal by steps without
// losing a digit: no binary rounding between the text read and the text written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The value ±Digits × 10^Exponent. Digits has no leading zeros, and 0 is "0" without a sign.
struct TDecimal {
    bool Negative = false;
    std::string Digits = "0";
    int Exponent = 0;

    /// 10^Exponent.
    static TDecimal PowerOfTen(int Exponent);
    bool IsZero() const { return Digits == "0"; }
    /// The same value with the trailing zeros of Digits moved into the exponent.
    TDecimal Trimmed() const;

    friend TDecimal operator+(const TDecimal& A, const TDecimal& B);
    friend TDecimal operator-(const TDecimal& A, const TDecimal& B);
    friend TDecimal operator*(const TDecimal& A, int64_t Factor);
    friend bool operator<(const TDecimal& A, const TDecimal& B);
    friend bool operator>(const TDecimal& A, const TDecimal& B) { return B < A; }
    friend bool operator==(const TDecimal& A, const TDecimal& B) { return (A - B).IsZero(); }
};

/// Exponents beyond this are outside every extended value and are not read.
constexpr int LargestDecimalExponent = 6000;

/// A number as a user writes one: an optional "-", then digits with at most one "." and an
/// optional exponent ("e" or "E", an optional sign, digits). None for anything else.
std::optional<TDecimal> ReadDecimal(std::string_view Text);
/// A text that ReadDecimal reads as Value: plain digits, or with an exponent when the plain
/// digits would be long.
std::string DecimalText(const TDecimal& Value);
/// The nearest long double.
long double ToLongDouble(const TDecimal& Value);
/// The whole number nearest to A / B (B not 0), clamped to the range of int64_t.
int64_t RoundedQuotient(const TDecimal& A, const TDecimal& B);
