// Sine, cosine, tangent and arctangent of extended values.
#pragma once

#include "compiling.h"

/// Sine, cosine and tangent; for |X| >= 2^63 sine and cosine are 0 and tangent is an invalid
/// operation.
Extended FpuSin(Extended X);
Extended FpuCos(Extended X);
Extended FpuTan(Extended X);

/// Arctangent, in radians between -π/2 and π/2: the processor's fpatan, which is what the C
/// library's arctangent runs, without the call.
inline Extended FpuArcTan(Extended X) {
    Extended angle;
    asm("fpatan" : "=t"(angle) : "0"(Extended(1)), "u"(X) : "st(1)");
    return angle;
}
