// What a slider spans, in exact decimals: from a minimum to a maximum in steps, the positions of
// the slider standing for the values Minimum + Position × Step; and where a play of it stands
// after a time.
#pragma once

#include "decimal_number.h"

#include <optional>
#include <string_view>

struct TSliderRange {
    TDecimal Minimum;
    TDecimal Maximum;
    TDecimal Step;

    /// From 0 to twice Value, from twice Value to twice its magnitude for a negative one, and
    /// from 0 to 10 for 0, in steps of Step.
    static TSliderRange Around(const TDecimal& Value, const TDecimal& Step);
    /// The range of the texts given, when they are numbers, Minimum below Maximum and Step above
    /// 0; none otherwise.
    static std::optional<TSliderRange> Read(std::string_view Minimum, std::string_view Maximum,
                                            std::string_view Step);

    /// The last position: the most steps from Minimum that stay within Maximum.
    int LastPosition() const;
    TDecimal ValueAt(int Position) const;
    /// The position nearest to Value, within the range.
    int PositionOf(const TDecimal& Value) const;
};

enum class TPlayMode { BackAndForth, Loop };

/// Where a play that began at position Start stands after Elapsed seconds, going up first,
/// when a sweep from the first position to Last takes Seconds.
int PlayedPosition(int Start, int Last, double Elapsed, double Seconds, TPlayMode Mode);
