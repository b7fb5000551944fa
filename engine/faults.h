// Checked extended arithmetic: every operation whose result would be infinite or not a number
// raises the fault that the floating-point unit would trap, so no such value exists in the engine.
#pragma once

#include "compiling.h"

#include <cmath>

/// The result of an operation on finite operands: infinite means overflow.
inline Extended CheckedResult(Extended Result) {
    if (!std::isfinite(Result))
        RaiseFault(std::isnan(Result) ? FaultInvalidOperation : FaultOverflow);
    return Result;
}

/// A / B, with the faults of a division: 0/0 is invalid, X/0 divides by zero.
inline Extended CheckedDiv(Extended A, Extended B) {
    if (B == 0) RaiseFault(A == 0 ? FaultInvalidOperation : FaultDivisionByZero);
    return CheckedResult(A / B);
}

/// Rounds to the nearest 64-bit integer, halves to even; magnitudes of 2^63 and more are invalid.
int64_t RoundToInt64(Extended Value);
/// Truncates toward zero to a 64-bit integer; magnitudes of 2^63 and more are invalid.
int64_t TruncToInt64(Extended Value);

Extended CheckedLn(Extended X);
Extended CheckedSqrt(Extended X);
/// Sine, cosine and tangent as the floating-point unit gives them: for |X| >= 2^63 sine and
/// cosine are 0 and tangent is an invalid operation.
Extended FpuSin(Extended X);
Extended FpuCos(Extended X);
Extended FpuTan(Extended X);
