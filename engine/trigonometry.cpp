// The elementary functions of angles. The C library's sine, cosine and tangent of extended values
// spend most of their time reducing the argument by a multiple of π/2 with a π of thousands of
// bits, and the processor's own fsin and fptan are slower still on some processors, give other
// values on others, and lose the result near multiples of π. Below FastBound a π/2 of 160 bits
// suffices: there we reduce the argument ourselves, to a reduced angle held in two parts, and sum
// the Taylor series of sine and cosine, which need few terms within π/4. From FastBound to 2^63
// the C library computes them, and beyond, the rules of the language hold. Every value is within
// a unit in the last place of the correctly rounded one (the tests check that).
#include "faults.h"

#include <cmath>

namespace {

constexpr Extended QuarterPi = 0xC90FDAA22168C235p-64L;
constexpr Extended TwoOverPi = 0x517CC1B727220A95p-63L;
// π/2 in three parts; the first two have 48 bits, so that their products with a quadrant number
// below 2^16 are exact.
constexpr Extended HalfPi1 = 0xC90FDAA22169p-47L;
constexpr Extended HalfPi2 = -0x7B9676733AE9p-96L;
constexpr Extended HalfPi3 = 0x6E0E689481270445p-166L;
// Keeps the quadrant number below 2^16.
constexpr Extended FastBound = 65536;

// A value held as the sum of two extended values, Lo below half a unit of Hi.
struct Pair {
    Extended Hi, Lo;
};

// a + b exactly, when |a| >= |b|.
Pair Sum(Extended a, Extended b) {
    const Extended hi = a + b;
    return {hi, b - (hi - a)};
}

// a·b exactly: each factor split into halves of 32 bits, whose products are exact.
Pair Product(Extended a, Extended b) {
    constexpr Extended Splitter = 0x100000001p0L; // 2^32 + 1
    const Extended aScaled = a * Splitter, bScaled = b * Splitter;
    const Extended aHi = aScaled - (aScaled - a), bHi = bScaled - (bScaled - b);
    const Extended aLo = a - aHi, bLo = b - bHi;
    const Extended hi = a * b;
    return {hi, ((aHi * bHi - hi) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

// x - Quadrant·π/2 = Angle, with |Angle.Hi| about π/4 at most.
struct Reduced {
    Pair Angle;
    int64_t Quadrant;
};

Reduced Reduce(Extended x) {
    if (std::fabs(x) <= QuarterPi) return {{x, 0}, 0};
    const int64_t quadrant = RoundToInt64(x * TwoOverPi);
    const Extended n = Extended(quadrant);
    // Exact: n·HalfPi1 lies within a factor of two of x.
    const Extended head = x - n * HalfPi1;
    const Extended middle = n * HalfPi2;
    // The difference and its rounding error, exactly, whatever the operands' magnitudes.
    const Extended difference = head - middle;
    const Extended back = difference + middle;
    const Extended error = (head - back) - (middle + (difference - back));
    return {Sum(difference, error - n * HalfPi3), quadrant};
}

// The Taylor coefficients of sin(x) / x - 1 and of (cos(x) - 1 + x²/2) / x⁴, in powers of x².
// Their first omitted terms stay below 2^-70 of the results while |x| <= π/4.
constexpr Extended SineTerms[] = {
    -0xAAAAAAAAAAAAAAABp-66L,  0x8888888888888889p-70L,  -0xD00D00D00D00D00Dp-76L,
    0xB8EF1D2AB6399C7Dp-82L,   -0xD7322B3FAA271C7Fp-89L, 0xB092309D43684BE5p-96L,
    -0xD73F9F399DC0F88Fp-104L, 0xCA963B81856A5359p-112L, -0x4BD26D1A05055C93p-119L,
};
constexpr Extended CosineTerms[] = {
    0xAAAAAAAAAAAAAAABp-68L,  -0xB60B60B60B60B60Bp-73L,  0xD00D00D00D00D00Dp-79L,
    -0x93F27DBBC4FAE397p-85L, 0x47BB63BFE3625ED5p-91L,   -0x64E5D2A301F27483p-99L,
    0xD73F9F399DC0F88Fp-108L, -0x5A09E18EE5F65DEFp-115L, 0xF2A15D201011283Dp-125L,
};

template <size_t N> Extended Polynomial(const Extended (&terms)[N], Extended z) {
    Extended sum = terms[N - 1];
#pragma GCC unroll 16
    for (size_t k = N - 1; k > 0; --k) sum = sum * z + terms[k - 1];
    return sum;
}

// sin(a) and cos(a) for |a.Hi| <= π/4, with a.Lo below 2^-64 of a.Hi: its term needs only the
// first terms of the cosine or sine. The small terms are summed first, so that only the last
// addition, of a.Hi or 1, rounds at the scale of the result.
Pair SineOf(Pair a) {
    const Extended z = a.Hi * a.Hi;
    return Sum(a.Hi, a.Hi * z * Polynomial(SineTerms, z) + a.Lo * (1 - z / 2));
}
// The square's rounding would show in 1 - z/2 at a quarter of a unit, so it is kept.
Pair CosineOf(Pair a) {
    const Pair z = Product(a.Hi, a.Hi);
    const Pair head = Sum(1, -z.Hi / 2);
    const Extended terms = z.Hi * z.Hi * Polynomial(CosineTerms, z.Hi) - a.Lo * a.Hi;
    return Sum(head.Hi, head.Lo + (terms - z.Lo / 2));
}

// The sine of x + Shift·π/2 for |x| < FastBound.
Extended SineInQuadrant(Extended x, int64_t shift) {
    const Reduced r = Reduce(x);
    const int64_t q = r.Quadrant + shift;
    const Extended value = q & 1 ? CosineOf(r.Angle).Hi : SineOf(r.Angle).Hi;
    return q & 2 ? -value : value;
}

// n / d to within about half a unit, from both their parts: the quotient's remainder is taken
// exactly and divided once more.
Extended Quotient(Pair n, Pair d) {
    const Extended q = n.Hi / d.Hi;
    const Pair product = Product(q, d.Hi);
    const Extended remainder = (((n.Hi - product.Hi) - product.Lo) + n.Lo) - q * d.Lo;
    return q + remainder / d.Hi;
}

} // namespace

// A zero keeps its sign.
Extended FpuSin(Extended X) {
    if (X == 0) return X;
    if (std::fabs(X) < FastBound) return SineInQuadrant(X, 0);
    return BelowTwoTo63(X) ? std::sin(X) : 0;
}

// cos x = sin(x + π/2).
Extended FpuCos(Extended X) {
    if (std::fabs(X) < FastBound) return SineInQuadrant(X, 1);
    return BelowTwoTo63(X) ? std::cos(X) : 0;
}

// tan x = sin r / cos r, or -cos r / sin r in an odd quadrant, with both in two parts: so the
// quotient is about as exact as they are.
Extended FpuTan(Extended X) {
    if (X == 0) return X;
    if (std::fabs(X) < FastBound) {
        const Reduced r = Reduce(X);
        const Pair sine = SineOf(r.Angle), cosine = CosineOf(r.Angle);
        return r.Quadrant & 1 ? -Quotient(cosine, sine) : Quotient(sine, cosine);
    }
    if (!BelowTwoTo63(X)) RaiseFault(FaultInvalidOperation);
    return CheckedResult(std::tan(X));
}
