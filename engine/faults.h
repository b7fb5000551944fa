// Checked extended arithmetic: every operation whose result would be infinite or not a number
// raises the fault that the floating-point unit would trap, so no such value exists in the engine.
#pragma once

#include "compiling.h"

#include <cmath>
#include <limits>

/// Whether Value is neither infinite nor NaN. Value - Value is 0 for every finite value and NaN
/// otherwise: cheaper than isfinite's comparison with the largest extended value, which must be
/// loaded in full.
inline bool IsFiniteValue(Extended Value) {
    return Value - Value == 0;
}

/// The result of an operation on finite operands: infinite means overflow.
inline Extended CheckedResult(Extended Result) {
    if (!IsFiniteValue(Result))
        RaiseFault(std::isnan(Result) ? FaultInvalidOperation : FaultOverflow);
    return Result;
}

/// A / B, with the faults of a division: 0/0 is invalid, X/0 divides by zero.
inline Extended CheckedDiv(Extended A, Extended B) {
    if (B == 0) RaiseFault(A == 0 ? FaultInvalidOperation : FaultDivisionByZero);
    return CheckedResult(A / B);
}

inline constexpr Extended TwoTo63 = 9223372036854775808.0L;

/// Whether |Value| < 2^63; NaN is not.
inline bool BelowTwoTo63(Extended Value) {
    return std::fabs(Value) < TwoTo63;
}

/// Whether Value is a whole number in the range of a 64-bit integer (and not a negative zero),
/// then in Whole. Sums, differences and products of such numbers that stay in range are exact
/// in extended precision, so integer arithmetic gives them to the bit.
inline bool ToWhole(Extended Value, int64_t& Whole) {
    if (!(std::fabs(Value) < TwoTo63) || std::trunc(Value) != Value) return false;
    if (Value == 0 && std::signbit(Value)) return false;
    Whole = static_cast<int64_t>(Value);
    return true;
}

int64_t RoundLargeToInt64(Extended Value);

/// Rounds to the nearest 64-bit integer, halves to even; magnitudes of 2^63 and more are invalid.
inline int64_t RoundToInt64(Extended Value) {
    // Below 2^62 the floating-point unit's own store rounds in range, in the default mode: to
    // nearest, halves to even.
    if (std::fabs(Value) < 4611686018427387904.0L) {
        int64_t rounded;
        asm("fistpll %0" : "=m"(rounded) : "t"(Value) : "st");
        return rounded;
    }
    return RoundLargeToInt64(Value);
}
/// Truncates toward zero to a 64-bit integer, for magnitudes below 2^63. Below 2^62 the
/// floating-point unit's store rounds to nearest, and the integer steps back toward zero where
/// that passed Value: the compiler's own conversion switches the control word to truncation and
/// back, which stalls the unit on every plotted point and colour.
inline int64_t TruncateBelowTwoTo63(Extended Value) {
    if (!(std::fabs(Value) < 4611686018427387904.0L)) return static_cast<int64_t>(Value);
    int64_t rounded;
    asm("fistpll %0" : "=m"(rounded) : "t"(Value) : "st");
    const Extended back = Extended(rounded);
    if (Value > 0 && back > Value) return rounded - 1;
    if (Value < 0 && back < Value) return rounded + 1;
    return rounded;
}

/// Truncates toward zero to a 64-bit integer; magnitudes of 2^63 and more are invalid.
inline int64_t TruncToInt64(Extended Value) {
    if (!BelowTwoTo63(Value)) RaiseFault(FaultInvalidOperation);
    return TruncateBelowTwoTo63(Value);
}

Extended CheckedLn(Extended X);
Extended CheckedSqrt(Extended X);

#include "trigonometry.h"
