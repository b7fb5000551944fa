/*
 * Converts between slider positions and exact decimal values, and turns the time of a play into a
 * position. Positions run from 0 to LastPosition, which PositionOf uses as its upper bound.
 * PlayedPosition knows nothing of values: it counts in sweeps of the whole range.
 */
#include "slider_range.h"

#include <algorithm>
#include <cmath>

namespace {
// A slider of more positions than this moves by more than one step between two of them.
constexpr int MostPositions = 1'000'000'000;
} // namespace

TSliderRange TSliderRange::Around(const TDecimal& Value, const TDecimal& Step) {
    if (Value.IsZero()) return {TDecimal{}, TDecimal{false, "1", 1}, Step};
    const TDecimal twice = Value * 2;
    if (!Value.Negative) return {TDecimal{}, twice, Step};
    return {twice, twice * -1, Step};
}

std::optional<TSliderRange> TSliderRange::Read(std::string_view Minimum, std::string_view Maximum,
                                               std::string_view Step) {
    const std::optional<TDecimal> minimum = ReadDecimal(Minimum), maximum = ReadDecimal(Maximum),
                                  step = ReadDecimal(Step);
    if (!minimum || !maximum || !step || !(*minimum < *maximum) || !(*step > TDecimal{}))
        return std::nullopt;
    return TSliderRange{*minimum, *maximum, *step};
}

int TSliderRange::LastPosition() const {
    const int64_t last =
        std::clamp<int64_t>(RoundedQuotient(Maximum - Minimum, Step), 0, MostPositions);
    // The quotient is rounded, so it can land one step too far: 0 to 11 by 3 gives 4, whose value
    // 12 exceeds 11, so the last position is 3.
    return int(ValueAt(int(last)) > Maximum ? last - 1 : last);
}

TDecimal TSliderRange::ValueAt(int Position) const {
    return Minimum + Step * Position;
}

int TSliderRange::PositionOf(const TDecimal& Value) const {
    return int(std::clamp<int64_t>(RoundedQuotient(Value - Minimum, Step), 0, LastPosition()));
}

int PlayedPosition(int Start, int Last, double Elapsed, double Seconds, TPlayMode Mode) {
    if (Last <= 0 || Seconds <= 0) return 0;
    // Starting at 5 of 10, after 2.8 of 4 seconds, sweeps is 0.5 + 0.7 = 1.2. Loop drops the whole
    // sweep and stands at 2; back and forth is on its way down, at 2 - 1.2 = 0.8, so at 8.
    const double sweeps = double(Start) / Last + Elapsed / Seconds;
    if (Mode == TPlayMode::Loop) return int(std::lround(std::fmod(sweeps, 1.0) * Last));
    const double phase = std::fmod(sweeps, 2.0);
    return int(std::lround((phase <= 1 ? phase : 2 - phase) * Last));
}
