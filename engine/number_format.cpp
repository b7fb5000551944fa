// The general number format of program output, the result bar and the variable list.
#include "compiling.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A 64-bit mantissa carries about 19 decimal digits; more would only show binary noise.
constexpr int kMaxPrecision = 18;
// Digits printed beyond the kept ones. They decide the rounding unless they read "5000":
// printf rounds to even, so that pattern may hide a value on either side of the tie.
constexpr int kGuardDigits = 4;

enum class Rounding { Down, Up, Unsure };

// Significant digits of a "%e" text "d.ddd...e±x", without the point, and its exponent.
struct Scientific {
    char Digits[kMaxPrecision];
    int Count = 0;
    int Exponent = 0; // value = d.ddd... * 10^Exponent
};

// Reads the digits that decide the rounding to Kept digits: the first Kept + 1 digits and
// whether any later one is not zero. Works on texts of any length.
Rounding ReadRounding(const char* Text, int Kept) {
    const char* p = Text;
    int index = 0;
    char deciding = '0';
    for (; *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (index == Kept) {
            deciding = *p;
        } else if (index > Kept && *p != '0') {
            return deciding >= '5' ? Rounding::Up : Rounding::Down;
        }
        ++index;
    }
    if (deciding != '5') return deciding > '5' ? Rounding::Up : Rounding::Down;
    return Rounding::Unsure;
}

// The exact decimal expansion of Magnitude decides an apparent tie. Magnitude is an integer
// mantissa times 2^(Exponent2 - 64), so its expansion ends at most 64 - Exponent2 places
// after the decimal point; Exponent10 places its first digit.
Rounding ExactRounding(Extended Magnitude, int Kept, int Exponent10) {
    int exponent2 = 0;
    std::frexp(Magnitude, &exponent2);
    const int fractionPlaces = std::max(0, LDBL_MANT_DIG - exponent2);
    const int precision = std::max(Exponent10 + fractionPlaces + 1, Kept + kGuardDigits);
    std::string exact(static_cast<size_t>(precision) + 32, '\0');
    std::snprintf(exact.data(), exact.size(), "%.*Le", precision, Magnitude);
    // Nothing is rounded at this length, so "5" followed by zeros is a true tie: away from zero.
    return ReadRounding(exact.c_str(), Kept) == Rounding::Down ? Rounding::Down : Rounding::Up;
}

// Magnitude rounded to Precision significant digits, exact ties away from zero, trailing
// zeros dropped; Exponent follows from the rounded digits (99999.5 gives 1 * 10^5).
Scientific RoundToDigits(Extended Magnitude, int Precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", Precision + kGuardDigits - 1, Magnitude);
    Scientific result;
    for (const char* p = text; *p != 'e'; ++p) {
        if (*p != '.' && result.Count < Precision) result.Digits[result.Count++] = *p;
    }
    result.Exponent = std::atoi(std::strchr(text, 'e') + 1);

    Rounding rounding = ReadRounding(text, Precision);
    if (rounding == Rounding::Unsure)
        rounding = ExactRounding(Magnitude, Precision, result.Exponent);
    if (rounding == Rounding::Up) {
        int i = result.Count - 1;
        while (i >= 0 && result.Digits[i] == '9') result.Digits[i--] = '0';
        if (i >= 0) {
            ++result.Digits[i];
        } else {
            result.Digits[0] = '1';
            ++result.Exponent;
        }
    }
    while (result.Count > 1 && result.Digits[result.Count - 1] == '0') --result.Count;
    return result;
}

void AppendInteger(std::string& Out, int Value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, Value).ptr;
    Out.append(text, end);
}

} // namespace

std::string FormatValue(Extended Value, int Precision, std::string_view DecimalSeparator) {
    // Faults keep these out of the engine; spelled as the original runtime spelled them.
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    const Extended magnitude = std::fabs(Value);
    if (magnitude < LDBL_MIN) return "0"; // zero and denormals

    const int precision = std::clamp(Precision, 1, kMaxPrecision);
    const Scientific number = RoundToDigits(magnitude, precision);
    const std::string_view digits(number.Digits, static_cast<size_t>(number.Count));
    const int e = number.Exponent + 1; // value = 0.d1d2... * 10^e

    std::string out;
    out.reserve(digits.size() + DecimalSeparator.size() + 8);
    if (Value < 0) out += '-';
    if (e >= -3 && e <= precision) {
        if (e <= 0) {
            out += '0';
            out += DecimalSeparator;
            out.append(static_cast<size_t>(-e), '0');
            out += digits;
        } else if (digits.size() <= static_cast<size_t>(e)) {
            out += digits;
            out.append(static_cast<size_t>(e) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(e));
            out += DecimalSeparator;
            out += digits.substr(static_cast<size_t>(e));
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += DecimalSeparator;
            out += digits.substr(1);
        }
        out += 'E';
        AppendInteger(out, e - 1);
    }
    return out;
}
