// Sine, cosine, tangent and arctangent against quadruple-precision references: every value is
// the correctly rounded extended result or one of its two neighbours. The samples cover the
// whole range where the engine reduces arguments itself, densely, with the arguments nearest to
// every multiple of π/2 there, where a reduction loses most, and the boundaries of that range.
#include "faults.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

struct AngleFunction {
    const char* Name;
    Extended (*Engine)(Extended);
    __float128 (*Reference)(__float128);
};

const AngleFunction Sine{"Sin", FpuSin, sinq};
const AngleFunction Cosine{"Cos", FpuCos, cosq};
const AngleFunction Tangent{"Tg", FpuTan, tanq};
const AngleFunction ArcTangent{"ATg", FpuArcTan, atanq};
const AngleFunction OfAngles[] = {Sine, Cosine, Tangent};

const __float128 Pi = acosq(-1);
// Where the engine stops reducing arguments itself, and the last quadrant number below it.
constexpr Extended FastBound = 65536;
const int LastQuadrant = int(FastBound / (Pi / 2));

std::string Hex(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

testing::AssertionResult WithinOneUnit(const AngleFunction& f, Extended x) {
    const Extended value = f.Engine(x);
    const Extended rounded = Extended(f.Reference(__float128(x)));
    if (value == rounded || value == std::nextafter(rounded, Extended(INFINITY)) ||
        value == std::nextafter(rounded, -Extended(INFINITY)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << f.Name << "(" << Hex(x) << ") = " << Hex(value)
                                       << ", correctly rounded " << Hex(rounded);
}

// Magnitudes spread evenly over the binades from 2^Low to 2^High, of either sign.
std::vector<Extended> Spread(int low, int high, int count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<long double> exponent(low, high);
    std::vector<Extended> xs;
    for (int k = 0; k < count; ++k) {
        const Extended x = std::exp2(exponent(random));
        xs.push_back(random() & 1 ? -x : x);
    }
    return xs;
}

// X and its Steps neighbours on either side.
std::vector<Extended> Around(Extended x, int steps) {
    std::vector<Extended> xs{x};
    for (Extended up = x, down = x; steps > 0; --steps) {
        up = std::nextafter(up, Extended(INFINITY));
        down = std::nextafter(down, -Extended(INFINITY));
        xs.insert(xs.end(), {up, down, -up, -down});
    }
    return xs;
}

TEST(Trigonometry, DenseOverTheReducedRangeAndBeyond) {
    // Up to 2^20, past the bound, where the C library takes over.
    for (const AngleFunction& f : OfAngles)
        for (Extended x : Spread(-70, 20, 40000, 1)) ASSERT_TRUE(WithinOneUnit(f, x));
}

TEST(Trigonometry, NearestArgumentsToMultiplesOfHalfPi) {
    for (int n = 1; n <= LastQuadrant; ++n)
        for (Extended x : Around(Extended(n * (Pi / 2)), 1))
            for (const AngleFunction& f : OfAngles) ASSERT_TRUE(WithinOneUnit(f, x)) << "n=" << n;
}

TEST(Trigonometry, BoundariesOfTheReducedRange) {
    const Extended boundaries[] = {0,
                                   Extended(Pi / 4),
                                   Extended(3 * Pi / 4),
                                   FastBound,
                                   std::nextafter(TwoTo63, Extended(0)),
                                   std::numeric_limits<Extended>::denorm_min(),
                                   std::numeric_limits<Extended>::min()};
    for (Extended boundary : boundaries)
        for (Extended x : Around(boundary, 8)) {
            if (!BelowTwoTo63(x)) {
                // The language's own values from 2^63 on.
                EXPECT_EQ(FpuSin(x), 0);
                EXPECT_EQ(FpuCos(x), 0);
                EXPECT_THROW(FpuTan(x), EFault);
                continue;
            }
            for (const AngleFunction& f : OfAngles) ASSERT_TRUE(WithinOneUnit(f, x));
        }
}

TEST(Trigonometry, ArcTangentOverTheWholeRange) {
    for (Extended x : Spread(-16000, 16000, 20000, 2)) ASSERT_TRUE(WithinOneUnit(ArcTangent, x));
    for (Extended x : Spread(-70, 70, 40000, 3)) ASSERT_TRUE(WithinOneUnit(ArcTangent, x));
}

// The sign of a zero argument survives, as the C library keeps it.
TEST(Trigonometry, SignedZeros) {
    for (Extended zero : {Extended(0), -Extended(0)}) {
        EXPECT_EQ(std::signbit(FpuSin(zero)), std::signbit(zero));
        EXPECT_EQ(std::signbit(FpuTan(zero)), std::signbit(zero));
        EXPECT_EQ(std::signbit(FpuArcTan(zero)), std::signbit(zero));
        EXPECT_EQ(FpuCos(zero), 1);
    }
}

} // namespace
