/*
 * Steps a number literal by splitting it into a form and an exact value, adding to the value, and
 * writing the sum back in that form. The exponent text is copied unchanged, so the mantissa takes
 * up the whole change and gains decimals when its last place is too coarse. A text that cannot be
 * read, or a result that cannot be written, gives an empty optional.
 */
#include "literal_step.h"

#include "number_literal.h"
#include "scanner.h"

#include <algorithm>

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

size_t DigitsFrom(std::string_view Text, size_t At) {
    size_t end = At;
    while (end < Text.size() && IsDigit(Text[end])) ++end;
    return end - At;
}

// The minus and the blanks after it.
std::string SignOf(std::string_view Text) {
    if (Text.empty() || Text.front() != '-') return {};
    size_t end = 1;
    while (end < Text.size() && IsBlankOrControl(Text[end])) ++end;
    return std::string(Text.substr(0, end));
}

// The mantissa's digits, at least Decimals + 1 of them, split at the point: the part before it
// has no leading zeros beyond the form's own number of digits there, and is empty for ".5".
std::string MantissaText(const TLiteralForm& Form, std::string Digits, size_t Decimals) {
    // "5" with two decimals is padded to "005", which leaves a digit for the whole part. It ends
    // as "0.05", or as ".05" when IntegerDigits is 0.
    if (Digits.size() < Decimals + 1) Digits.insert(0, Decimals + 1 - Digits.size(), '0');
    std::string whole = Digits.substr(0, Digits.size() - Decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() < Form.IntegerDigits) whole.insert(0, Form.IntegerDigits - whole.size(), '0');
    if (whole.empty() && Decimals == 0) whole = "0";
    // A point with nothing after it is kept, so "5." steps to "6.".
    if (!Form.Point && Decimals == 0) return whole;
    return whole + "." + Digits.substr(Digits.size() - Decimals);
}

} // namespace

std::optional<TReadLiteral> ReadLiteral(std::string_view Text) {
    TLiteralForm form;
    form.Sign = SignOf(Text);
    const std::string_view number = Text.substr(form.Sign.size());
    // ReadDecimal accepts a minus of its own, so a second one, as in "--5", has to be refused
    // here.
    if (number.empty() || number.front() == '-') return std::nullopt;
    std::optional<TDecimal> value = ReadDecimal(number);
    if (!value) return std::nullopt;
    const size_t integer = DigitsFrom(number, 0);
    form.IntegerDigits = integer > 1 && number[0] == '0' ? integer : std::min<size_t>(integer, 1);
    form.Point = integer < number.size() && number[integer] == '.';
    if (form.Point) form.Decimals = DigitsFrom(number, integer + 1);
    form.ExponentText = std::string(number.substr(integer + form.Point + form.Decimals));
    // Read apart from the value, whose exponent also counts the decimals: "2.50e-3" has -5 there
    // but -3 here. The same exponent was read above, so there is a result to dereference.
    if (!form.ExponentText.empty()) form.Exponent = ReadDecimal("1" + form.ExponentText)->Exponent;
    if (!form.Sign.empty() && !value->IsZero()) value->Negative = true;
    return TReadLiteral{form, *value};
}

std::optional<std::string> WriteLiteral(const TLiteralForm& Form, const TDecimal& Value,
                                        bool SignAllowed) {
    if (Value.Negative && Form.Sign.empty() && !SignAllowed) return std::nullopt;
    TDecimal value = Value.Trimmed();
    // A zero may carry any exponent, which would add needless places; with the form's own, "0.01"
    // stepped down to zero gives "0.00".
    if (value.IsZero()) value.Exponent = Form.Exponent;
    // The mantissa's last digit stands at this power of ten.
    const int last = value.Exponent - Form.Exponent;
    // At least -last, so the count of zeros below is not negative. For "2.5", a value of 2.75
    // needs two decimals, and 3 is padded to "3.0".
    const size_t decimals = std::max(Form.Decimals, size_t(std::max(0, -last)));
    const std::string digits = value.Digits + std::string(size_t(last + int(decimals)), '0');
    const std::string magnitude = MantissaText(Form, digits, decimals) + Form.ExponentText;
    if (ConvertLiteral(magnitude).Range == TLiteralRange::Overflow) return std::nullopt;
    if (!value.Negative) return magnitude;
    return (Form.Sign.empty() ? std::string("-") : Form.Sign) + magnitude;
}

std::optional<std::string> StepLiteral(std::string_view Text, int64_t Count, int StepExponent,
                                       bool SignAllowed) {
    const std::optional<TReadLiteral> literal = ReadLiteral(Text);
    if (!literal) return std::nullopt;
    // All steps are added at once: "2.50" with Count 3 and StepExponent -2 becomes "2.53".
    const TDecimal value = literal->Value + TDecimal::PowerOfTen(StepExponent) * Count;
    return WriteLiteral(literal->Form, value, SignAllowed);
}
