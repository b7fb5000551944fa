// The elementary functions of angles. The C library's sine, cosine and tangent of extended values
// are fast while |x| <= π/4, and spend most of their time elsewhere in reducing the argument by a
// multiple of π/2 with a π of thousands of bits. Below FastBound a π/2 of 160 bits suffices, so
// we reduce there ourselves, to a reduced argument held in two parts, and let the C library work
// on the first part while we add the second part's term; from FastBound to 2^63 the C library
// does all, and beyond, the rules of the language hold. (The processor's own fsin and fptan are
// no faster here and differ from one processor to another.)
#include "faults.h"

#include <cmath>

namespace {

constexpr Extended TwoOverPi = 0x517CC1B727220A95p-63L;
// π/2 in three parts; the first two have 48 bits, so that their products with a quadrant number
// below 2^16 are exact.
constexpr Extended HalfPi1 = 0xC90FDAA22169p-47L;
constexpr Extended HalfPi2 = -0x7B9676733AE9p-96L;
constexpr Extended HalfPi3 = 0x6E0E689481270445p-166L;
// Keeps the quadrant number below 2^16.
constexpr Extended FastBound = 65536;

// x - Quadrant·π/2 = Hi + Lo, with |Hi| about π/4 at most and Lo below half a unit of Hi.
struct Reduced {
    Extended Hi, Lo;
    int64_t Quadrant;
};

[[gnu::always_inline]] inline Reduced Reduce(Extended x) {
    const int64_t quadrant = RoundToInt64(x * TwoOverPi);
    const Extended n = Extended(quadrant);
    // Exact: n·HalfPi1 lies within a factor of two of x.
    const Extended head = x - n * HalfPi1;
    const Extended middle = n * HalfPi2;
    // The difference and its rounding error, exactly, whatever the operands' magnitudes.
    const Extended sum = head - middle;
    const Extended back = sum + middle;
    const Extended error = (head - back) - (middle + (sum - back));
    const Extended tail = error - n * HalfPi3;
    const Extended hi = sum + tail;
    return {hi, tail - (hi - sum), quadrant};
}

// The sine of x + Quadrant·π/2 for π/4 < |x| < FastBound. Lo is below 2^-64 of Hi, so the cosine
// or sine of Hi that multiplies it needs only a few terms.
[[gnu::always_inline]] inline Extended SineInQuadrant(Extended x, int64_t quadrant) {
    const Reduced r = Reduce(x);
    const Extended hi2 = r.Hi * r.Hi;
    const int64_t q = r.Quadrant + quadrant;
    const Extended value = q & 1 ? std::cos(r.Hi) - r.Lo * r.Hi * (1 - hi2 / 6)
                                 : std::sin(r.Hi) + r.Lo * (1 - hi2 / 2);
    return q & 2 ? -value : value;
}

} // namespace

Extended ReducedSin(Extended X) {
    if (std::fabs(X) < FastBound) return SineInQuadrant(X, 0);
    return BelowTwoTo63(X) ? std::sin(X) : 0;
}

// cos x = sin(x + π/2).
Extended ReducedCos(Extended X) {
    if (std::fabs(X) < FastBound) return SineInQuadrant(X, 1);
    return BelowTwoTo63(X) ? std::cos(X) : 0;
}

// In an odd quadrant the tangent is -1 / tan(Hi + Lo), and the quotient would add its rounding
// to the library's: the C library computes those whole.
Extended ReducedTan(Extended X) {
    if (std::fabs(X) < FastBound) {
        const Reduced r = Reduce(X);
        if (!(r.Quadrant & 1)) {
            const Extended t = std::tan(r.Hi);
            return t + r.Lo * (1 + t * t);
        }
    }
    if (!BelowTwoTo63(X)) RaiseFault(FaultInvalidOperation);
    return CheckedResult(std::tan(X));
}
