// Loops over integer indices whose pixel coordinates are monotone in the index.
//
// Every step of WorldToScreen (a product with a fixed factor, a sum with a fixed term, rounding)
// is monotone, so along one grid loop each coordinate only grows or only shrinks with the index.
// A loop over billions of indices can therefore be cut by binary search to the part that can
// reach the picture, and runs of indices that land on the same pixels can be drawn once.
#pragma once

#include <cstdint>

/// An inclusive range of indices; empty when Last < First.
struct TIndexRange {
    int64_t First = 0;
    int64_t Last = -1;
    bool Empty() const { return Last < First; }
    unsigned __int128 Count() const { return Empty() ? 0 : __int128(Last) - First + 1; }
};

/// The first index of Range where Holds is true, or Range.Last + 1. Holds must be false on a
/// prefix of Range and true on the rest.
template <class Predicate> __int128 FirstWhere(TIndexRange Range, Predicate Holds) {
    __int128 low = Range.First;
    __int128 high = __int128(Range.Last) + 1;
    while (low < high) {
        const __int128 middle = low + (high - low) / 2;
        if (Holds(int64_t(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

/// Range without the indices where Outside holds. Outside must hold on a prefix or on a suffix.
template <class Predicate> TIndexRange DropWhere(TIndexRange Range, Predicate Outside) {
    if (Range.Empty()) return Range;
    const bool atFirst = Outside(Range.First);
    const bool atLast = Outside(Range.Last);
    if (atFirst && atLast) return {};
    if (atFirst) {
        Range.First = int64_t(FirstWhere(Range, [&](int64_t i) { return !Outside(i); }));
    } else if (atLast) {
        Range.Last = int64_t(FirstWhere(Range, Outside) - 1);
    }
    return Range;
}

/// The last index of the run of keys equal to KeyAt(From), searched up to Last by galloping.
/// Equal keys at both ends of a stretch mean equal keys throughout, since each component of
/// a key is monotone.
template <class Key, class KeyFunction>
int64_t EndOfRun(int64_t From, int64_t Last, const Key& Value, KeyFunction KeyAt) {
    int64_t same = From;
    __int128 step = 1;
    while (same + step <= Last && KeyAt(int64_t(same + step)) == Value) {
        same = int64_t(same + step);
        step *= 2;
    }
    const __int128 bound = same + step <= Last ? same + step : __int128(Last) + 1;
    if (bound - 1 <= same) return same;
    const TIndexRange rest{same + 1, int64_t(bound - 1)};
    return int64_t(FirstWhere(rest, [&](int64_t i) { return !(KeyAt(i) == Value); }) - 1);
}

/// Calls Take with the first index and the key of each run of equal keys in Range, in increasing
/// order, for at most Budget runs.
template <class KeyFunction, class TakeFunction>
void ForEachDistinct(TIndexRange Range, uint64_t Budget, KeyFunction KeyAt, TakeFunction Take) {
    __int128 index = Range.First;
    for (uint64_t runs = 0; index <= Range.Last && runs < Budget; ++runs) {
        const int64_t first = int64_t(index);
        const auto key = KeyAt(first);
        index = __int128(EndOfRun(first, Range.Last, key, KeyAt)) + 1;
        Take(first, key);
    }
}
