#include "number_literal.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

// Up to 19 digits without an exponent convert exactly and fast: the digits as an integer and the
// power of ten are both exact in extended precision, so their one division rounds correctly.
bool ConvertShortLiteral(std::string_view Text, Extended& Value) {
    uint64_t digits = 0, scale = 1;
    int count = 0;
    bool fraction = false;
    for (char ch : Text) {
        if (ch == '.') {
            fraction = true;
            continue;
        }
        if (ch == 'e' || ch == 'E' || ++count > 19) return false;
        digits = digits * 10 + uint64_t(ch - '0');
        if (fraction) scale *= 10;
    }
    Value = Extended(digits) / Extended(scale);
    return true;
}

// The C library's conversion rounds correctly at any length. Under the C locale its decimal point
// is the full stop, and below the normal range it still gives the nearest value, which
// std::from_chars withholds.
TLiteralValue ConvertLongLiteral(std::string_view Text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string text(Text);
    const int savedErrno = errno;
    errno = 0;
    const Extended value = strtold_l(text.c_str(), nullptr, cLocale);
    const bool outOfRange = errno == ERANGE;
    errno = savedErrno;
    if (!outOfRange) return {value, TLiteralRange::Within};
    return {value, std::isinf(value) ? TLiteralRange::Overflow : TLiteralRange::Underflow};
}

} // namespace

TLiteralValue ConvertLiteral(std::string_view Text) {
    Extended value = 0;
    if (ConvertShortLiteral(Text, value)) return {value, TLiteralRange::Within};
    return ConvertLongLiteral(Text);
}
