// Finds the literals and the slider assignments of arbitrary text and steps every literal up and
// down in three places: each text written must read back as a literal ending where it ends.
#include "literal_step.h"
#include "slider_assignments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckStep(const std::string& Text, const TLiteralPlace& Literal, int64_t Count, int Finer) {
    const std::string written = Text.substr(Literal.Begin, Literal.End - Literal.Begin);
    const std::optional<TReadLiteral> read = ReadLiteral(written);
    if (!read) return; // an exponent beyond every extended value
    const std::optional<std::string> stepped =
        StepLiteral(written, Count, read->Form.StepExponent() - Finer, Literal.SignAllowed);
    if (!stepped) return;
    const std::string after = Text.substr(0, Literal.Begin) + *stepped + Text.substr(Literal.End);
    const size_t end = Literal.Begin + stepped->size();
    const std::optional<TLiteralPlace> again = LiteralHolding(FindLiterals(after), end - 1);
    if (!again || again->End != end || !ReadLiteral(after.substr(again->Begin, end - again->Begin)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string text(reinterpret_cast<const char*>(Data), Size);
    for (const TLiteralPlace& literal : FindLiterals(text))
        for (const auto& [count, finer] : {std::pair{1, 0}, {-3, 0}, {25, 1}, {-250, -1}})
            CheckStep(text, literal, count, finer);
    for (const TSliderAssignment& slider : FindSliderAssignments(text))
        if (slider.Literal.End > text.size() || slider.Name.empty()) std::abort();
    return 0;
}
