// Sine, cosine, tangent and arctangent of extended values. Small angles go straight to the C
// library, in line: an extended argument passed on through one more call costs as much as the
// sine itself.
#pragma once

#include "compiling.h"

#include <cmath>

inline constexpr Extended QuarterPi = 0xC90FDAA22168C235p-64L;

/// Sine, cosine and tangent of |X| > π/4; for |X| >= 2^63 sine and cosine are 0 and tangent is
/// an invalid operation.
Extended ReducedSin(Extended X);
Extended ReducedCos(Extended X);
Extended ReducedTan(Extended X);

/// Sine, cosine and tangent, with the values that the language gives from 2^63 on.
inline Extended FpuSin(Extended X) {
    return std::fabs(X) <= QuarterPi ? std::sin(X) : ReducedSin(X);
}
inline Extended FpuCos(Extended X) {
    return std::fabs(X) <= QuarterPi ? std::cos(X) : ReducedCos(X);
}
inline Extended FpuTan(Extended X) {
    return std::fabs(X) <= QuarterPi ? std::tan(X) : ReducedTan(X);
}

/// Arctangent, in radians between -π/2 and π/2: the processor's fpatan, which is what the C
/// library's arctangent runs, without the call.
inline Extended FpuArcTan(Extended X) {
    Extended angle;
    asm("fpatan" : "=t"(angle) : "0"(Extended(1)), "u"(X) : "st(1)");
    return angle;
}
