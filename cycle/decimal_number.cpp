/*
 * Does exact decimal arithmetic on strings of digits, so that sums and products lose nothing; long
 * double comes in only for the two conversions at the end. Reading and arithmetic build their
 * results through Make, which keeps digits free of leading zeros and zero free of a sign. Addition
 * is the core: subtraction negates its right operand and adds, and comparison looks at the sign of
 * a difference. Sums and products come out trimmed, while a number just read keeps its trailing
 * zeros.
 */
#include "decimal_number.h"

#include "number_literal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

std::string WithoutLeadingZeros(std::string Digits) {
    // A string of zeros, or an empty one, becomes "0", the one spelling that IsZero recognises.
    const size_t first = Digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : Digits.substr(first);
}

TDecimal Make(bool Negative, std::string Digits, int Exponent) {
    TDecimal value{Negative, WithoutLeadingZeros(std::move(Digits)), Exponent};
    if (value.IsZero()) value.Negative = false;
    return value;
}

// The digits of A at the exponent To, at most A's own.
std::string DigitsAt(const TDecimal& A, int To) {
    // To must not exceed A.Exponent, or the difference would turn into a huge size. 25 with
    // exponent -1, taken at -3, gives "2500".
    return A.Digits + std::string(size_t(A.Exponent - To), '0');
}

// Magnitudes of equal length.
int CompareDigits(const std::string& A, const std::string& B) {
    // With no leading zeros the longer string is the larger number, "100" against "99"; at equal
    // lengths text order is numeric order.
    if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
    return A.compare(B) < 0 ? -1 : A == B ? 0 : 1;
}

std::string AddDigits(const std::string& A, const std::string& B) {
    std::string sum;
    int carry = 0;
    // The carry keeps the loop going past both lengths: 99 + 1 still has carry 1 after two digits
    // and gives "100".
    for (size_t i = 0; i < std::max(A.size(), B.size()) || carry; ++i) {
        const int a = i < A.size() ? A[A.size() - 1 - i] - '0' : 0;
        const int b = i < B.size() ? B[B.size() - 1 - i] - '0' : 0;
        carry += a + b;
        sum.push_back(char('0' + carry % 10));
        carry /= 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// A - B for A >= B.
std::string SubtractDigits(const std::string& A, const std::string& B) {
    std::string difference = A;
    int borrow = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        char& d = difference[A.size() - 1 - i];
        // For 5 - 8 the value is -3, so the digit becomes 7 and 1 is borrowed from the next. The
        // length stays A's: 100 - 1 gives "099", and Make drops the zero.
        int value = d - '0' - borrow - (i < B.size() ? B[B.size() - 1 - i] - '0' : 0);
        borrow = value < 0;
        d = char('0' + value + 10 * borrow);
    }
    return difference;
}

// Digits [ "." digits ] or "." digits, then an optional exponent: the digits and the power of
// ten of the last one.
std::optional<TDecimal> ReadUnsigned(std::string_view Text) {
    std::string digits;
    size_t at = 0, decimals = 0;
    while (at < Text.size() && IsDigit(Text[at])) digits += Text[at++];
    if (at < Text.size() && Text[at] == '.') {
        ++at;
        for (; at < Text.size() && IsDigit(Text[at]); ++at, ++decimals) digits += Text[at];
    }
    if (digits.empty()) return std::nullopt;
    long exponent = 0;
    if (at < Text.size() && (Text[at] == 'e' || Text[at] == 'E')) {
        const bool negative = ++at < Text.size() && Text[at] == '-';
        if (at < Text.size() && (Text[at] == '-' || Text[at] == '+')) ++at;
        if (at == Text.size()) return std::nullopt;
        for (; at < Text.size() && IsDigit(Text[at]); ++at) {
            exponent = exponent * 10 + (Text[at] - '0');
            // Tested after each digit, so that a long run of them cannot overflow the exponent.
            if (exponent > LargestDecimalExponent) return std::nullopt;
        }
        if (negative) exponent = -exponent;
    }
    if (at != Text.size()) return std::nullopt;
    // "2.50e-3" has digits 250 and two decimals, hence exponent -5.
    return Make(false, digits, int(exponent - long(decimals)));
}

} // namespace

TDecimal TDecimal::PowerOfTen(int Exponent) {
    return {false, "1", Exponent};
}

TDecimal TDecimal::Trimmed() const {
    // Zero has no nonzero digit to search for, and the code below would leave it with empty
    // Digits. It keeps its exponent.
    if (IsZero()) return *this;
    const size_t last = Digits.find_last_not_of('0');
    return {Negative, Digits.substr(0, last + 1), Exponent + int(Digits.size() - 1 - last)};
}

TDecimal operator+(const TDecimal& A, const TDecimal& B) {
    const int exponent = std::min(A.Exponent, B.Exponent);
    // A zero padded to the common exponent reads "000" and would pass for longer than "5" in
    // CompareDigits, so the zeros go first.
    const std::string a = WithoutLeadingZeros(DigitsAt(A, exponent));
    const std::string b = WithoutLeadingZeros(DigitsAt(B, exponent));
    if (A.Negative == B.Negative) return Make(A.Negative, AddDigits(a, b), exponent).Trimmed();
    const bool aLarger = CompareDigits(a, b) >= 0;
    return Make(aLarger ? A.Negative : B.Negative,
                aLarger ? SubtractDigits(a, b) : SubtractDigits(b, a), exponent)
        .Trimmed();
}

TDecimal operator-(const TDecimal& A, const TDecimal& B) {
    TDecimal negated = B;
    if (!negated.IsZero()) negated.Negative = !negated.Negative;
    return A + negated;
}

TDecimal operator*(const TDecimal& A, int64_t Factor) {
    const bool negative = Factor < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart in its own type.
    uint64_t factor = negative ? 0 - uint64_t(Factor) : uint64_t(Factor);
    // 25 × 12 adds "25" twice for 50, then "250" once for 300, trimmed to 3 with exponent 2. A
    // factor of 0 leaves "0".
    std::string digits = "0";
    // Digit by digit of the factor, so that no intermediate overflows.
    for (std::string shifted = A.Digits; factor > 0; factor /= 10, shifted += '0')
        for (uint64_t k = 0; k < factor % 10; ++k) digits = AddDigits(digits, shifted);
    return Make(A.Negative != negative, digits, A.Exponent).Trimmed();
}

bool operator<(const TDecimal& A, const TDecimal& B) {
    return (A - B).Negative;
}

std::optional<TDecimal> ReadDecimal(std::string_view Text) {
    const bool negative = !Text.empty() && Text.front() == '-';
    std::optional<TDecimal> value = ReadUnsigned(Text.substr(negative ? 1 : 0));
    if (value && negative && !value->IsZero()) value->Negative = true;
    return value;
}

std::string DecimalText(const TDecimal& Value) {
    const TDecimal v = Value.Trimmed();
    const std::string sign = v.Negative ? "-" : "";
    const int length = int(v.Digits.size());
    std::string plain;
    if (v.Exponent >= 0) {
        plain = v.Digits + std::string(size_t(v.Exponent), '0');
    } else if (-v.Exponent < length) {
        // 1234 with exponent -2 is cut after 4 - 2 digits, giving "12.34"; 5 with exponent -3
        // takes the branch below and gives "0.005".
        plain = v.Digits.substr(0, size_t(length + v.Exponent)) + "." +
                v.Digits.substr(size_t(length + v.Exponent));
    } else {
        plain = "0." + std::string(size_t(-v.Exponent - length), '0') + v.Digits;
    }
    std::string scientific = v.Digits.substr(0, 1);
    if (length > 1) scientific += "." + v.Digits.substr(1);
    scientific += "e" + std::to_string(v.Exponent + length - 1);
    constexpr size_t LongestPlain = 15;
    // Length alone does not decide: 0.1234567890123456 stays plain at 18 characters, since its
    // form with an exponent takes 20.
    return sign +
           (plain.size() > LongestPlain && scientific.size() < plain.size() ? scientific : plain);
}

long double ToLongDouble(const TDecimal& Value) {
    const std::string magnitude = Value.Digits + "e" + std::to_string(Value.Exponent);
    const long double value = ConvertLiteral(magnitude).Value;
    return Value.Negative ? -value : value;
}

int64_t RoundedQuotient(const TDecimal& A, const TDecimal& B) {
    const long double quotient = std::round(ToLongDouble(A) / ToLongDouble(B));
    constexpr auto largest = static_cast<long double>(std::numeric_limits<int64_t>::max() / 2);
    // Written as a negated test so that NaN is caught too. The bound is half of int64_t's maximum,
    // so it still fits when long double rounds it up.
    if (!(std::fabs(quotient) < largest))
        return quotient < 0 ? -int64_t(largest) : int64_t(largest);
    return int64_t(quotient);
}
