#include "grid_step.h"

#include "faults.h"
#include "trigonometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Decimals that stay short before the exponent form is considered.
constexpr int ShortLabel = 6;
// A power of ten beyond the extended range.
constexpr int OutOfRange = 9999;

// The digits of |Value|, which is at most 5 * 2^63.
std::string Digits(unsigned __int128 Value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(Value % 10)));
        Value /= 10;
    } while (Value != 0);
    return digits;
}

__int128 Multiple(int64_t Index, TGridStep Step) {
    return __int128(Index) * Step.Mantissa;
}

unsigned __int128 Magnitude(__int128 Value) {
    return Value < 0 ? -(unsigned __int128)Value : Value;
}

// Digits * 10^Exponent in fixed notation.
std::string DecimalText(std::string Digits, int Exponent) {
    if (Digits == "0") return Digits;
    if (Exponent >= 0) return Digits.append(size_t(Exponent), '0');
    const size_t decimals = size_t(-Exponent);
    if (Digits.size() <= decimals) Digits.insert(0, decimals - Digits.size() + 1, '0');
    Digits.insert(Digits.size() - decimals, 1, '.');
    return Digits;
}

// Digits * 10^Exponent as d.ddd and a power of ten, without trailing zeros.
std::string ExponentText(std::string Digits, int Exponent) {
    if (Digits == "0") return Digits;
    const int power = int(Digits.size()) - 1 + Exponent;
    Digits.erase(Digits.find_last_not_of('0') + 1);
    if (Digits.size() > 1) Digits.insert(1, 1, '.');
    return Digits + "E" + std::to_string(power);
}

std::string LabelText(int64_t Index, TGridStep Step, TLabelForm Form) {
    const __int128 multiple = Multiple(Index, Step);
    const std::string digits = Digits(Magnitude(multiple));
    const std::string text = Form == TLabelForm::Decimal ? DecimalText(digits, Step.Exponent)
                                                         : ExponentText(digits, Step.Exponent);
    return multiple < 0 ? "-" + text : text;
}

size_t LongestText(int64_t First, int64_t Last, TGridStep Step, TLabelForm Form) {
    return std::max(LabelText(First, Step, Form).size(), LabelText(Last, Step, Form).size());
}
} // namespace

// Lines x = c run along (sin * ScaleX, -cos * ScaleY) per unit of y and lie (cos * ScaleX,
// sin * ScaleY) apart per unit of x; across them that is |ScaleX * ScaleY| over the length of
// the first, written so that no product overflows.
Extended LineSpacing(const TView& View, TGridFamily Family) {
    const Extended sine = FpuSin(View.Angle), cosine = FpuCos(View.Angle);
    const Extended alongX = Family == TGridFamily::Columns ? cosine : sine;
    const Extended alongY = Family == TGridFamily::Columns ? sine : cosine;
    const Extended spacing = 1 / std::hypot(alongX / View.ScaleX, alongY / View.ScaleY);
    return std::isnan(spacing) ? 0 : spacing;
}

Extended TGridStep::Value() const {
    return Mantissa * std::pow(10.0L, Extended(Exponent));
}

TGridStep StepFor(Extended Spacing, Extended MinPixels) {
    const Extended units = MinPixels / Spacing;
    const Extended power = std::floor(std::log10(units));
    // Beyond the extended range either way: a step whose value is infinite or 0.
    if (!IsFiniteValue(power)) return {1, power > 0 ? OutOfRange : -OutOfRange};
    const int exponent = int(power);
    const Extended leading = units / std::pow(10.0L, Extended(exponent));
    for (int mantissa : {1, 2, 5})
        if (leading <= mantissa) return {mantissa, exponent};
    return {1, exponent + 1};
}

QString StepLabel(int64_t Index, TGridStep Step, TLabelForm Form, QChar DecimalSeparator) {
    return QString::fromStdString(LabelText(Index, Step, Form))
        .replace(QLatin1Char('.'), DecimalSeparator);
}

TLabelForm LabelFormFor(int64_t First, int64_t Last, TGridStep Step) {
    const size_t decimal = LongestText(First, Last, Step, TLabelForm::Decimal);
    if (decimal <= ShortLabel) return TLabelForm::Decimal;
    return LongestText(First, Last, Step, TLabelForm::Exponent) < decimal ? TLabelForm::Exponent
                                                                          : TLabelForm::Decimal;
}
