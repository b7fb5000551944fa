#include "case_names.h"
#include "graph_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {
using case_names::PrintTo;

constexpr Extended Pi = std::numbers::pi_v<long double>;

// The view at window creation over a pane 251 pixels high.
TView CreationView() {
    TView view;
    view.OriginY = 125.5;
    return view;
}

TView With(Extended OriginX, Extended OriginY, Extended ScaleX, Extended ScaleY, Extended Angle) {
    return TView{OriginX, OriginY, ScaleX, ScaleY, Angle};
}

struct MappingCase {
    std::string Name;
    TView View;
    Extended X, Y;
    TPixel Expected;
};

class WorldToScreenMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WorldToScreenMapping, GivesThePixel) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(WorldToScreen(c.View, c.X, c.Y), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, WorldToScreenMapping,
    ::testing::Values(
        MappingCase{"OriginRoundsHalfToEven", CreationView(), 0, 0, {20, 126}},
        MappingCase{"UnitX", CreationView(), 1, 0, {60, 126}},
        MappingCase{"UnitYGoesUp", CreationView(), 0, 1, {20, 86}},
        MappingCase{"QuarterTurnPointsXDown", With(20, 125.5, 40, 40, Pi / 2), 1, 0, {20, 166}},
        MappingCase{"QuarterTurnPointsYRight", With(20, 125.5, 40, 40, Pi / 2), 0, 1, {60, 126}},
        MappingCase{"MirroredX", With(136, 125.5, -40, 40, 0), 1, 0, {96, 126}},
        MappingCase{"MirroredY", With(20, 125.5, 40, -40, 0), 0, 1, {20, 166}},
        MappingCase{"TurnedXTakesTheVerticalScale", With(0, 0, 10, 20, Pi / 2), 3, 0, {0, 60}},
        MappingCase{"HalfRoundsDown", With(2.5, -2.5, 1, 1, 0), 0, 0, {2, -2}},
        MappingCase{"HalfRoundsUp", With(3.5, 1.5, 1, 1, 0), 0, 0, {4, 2}},
        MappingCase{"HalfAtZero", With(0.5, -0.5, 1, 1, 0), 0, 0, {0, 0}},
        MappingCase{
            "BeyondThirtyTwoBits", With(0, 0, 1, 1, 0), 3e9, -5e9, {3000000000, 5000000000}},
        MappingCase{"JustBelow2To63",
                    With(0, 0, 1, 1, 0),
                    9223372036854774784.0L,
                    0,
                    {9223372036854774784, 0}}),
    [](const auto& info) { return info.param.Name; });

// Points that no 64-bit pixel holds map without a fault, rounded in extended precision. Expected
// is the point scaled by 2^-Shift, so that points beyond the extended range can be written down.
struct FarCase {
    std::string Name;
    TView View;
    Extended X, Y;
    int Shift;
    Extended ExpectedX, ExpectedY;
};

class WorldToScreenFar : public ::testing::TestWithParam<FarCase> {};

TEST_P(WorldToScreenFar, MapsBeyondEveryPixel) {
    const FarCase& c = GetParam();
    const TScreenPoint point = WorldToScreen(c.View, c.X, c.Y);
    EXPECT_EQ(std::ldexp(point.X, point.Exponent - c.Shift), c.ExpectedX);
    EXPECT_EQ(std::ldexp(point.Y, point.Exponent - c.Shift), c.ExpectedY);
    EXPECT_FALSE(PixelOf(point));
}

INSTANTIATE_TEST_SUITE_P(
    Views, WorldToScreenFar,
    ::testing::Values(
        // 40 * 2^80 = 5 * 2^83, beside which the origin's 20 pixels vanish in the rounding.
        FarCase{"HugeX", CreationView(), 0x1p80L, 0, 0, 0x5p83L, 126},
        FarCase{"HugeY", CreationView(), 0, -0x1p80L, 0, 20, 0x5p83L},
        FarCase{"Exactly2To63", With(0, 0, 1, 1, 0), 0x1p63L, 0, 0, 0x1p63L, 0},
        FarCase{"MinusExactly2To63", With(0, 0, 1, 1, 0), 0, 0x1p63L, 0, 0, -0x1p63L},
        // 40 * 2^16380 lies beyond the largest extended value; the origin's row stays exact.
        FarCase{"ScaledPastTheExtendedRange", CreationView(), 0x1p16380L, 0, 16383, 5,
                std::ldexp(126.0L, -16383)},
        FarCase{"RowOfBeyondTheExtendedRange", CreationView(), 0x1p16380L, 0, 0,
                std::numeric_limits<Extended>::infinity(), 126}),
    [](const auto& info) { return info.param.Name; });

// A scale of 0 flattens the world onto the origin's column or row, however far the point.
TEST(WorldToScreen, ZeroScaleFlattensWithoutAFault) {
    EXPECT_EQ(WorldToScreen(With(20, 125.5, 0, 40, 0), 1e300L, 1), (TPixel{20, 86}));
    EXPECT_EQ(WorldToScreen(With(20, 125.5, 40, 0, 0), 1, -1e4000L), (TPixel{60, 126}));
}

// A view that is not finite cannot place a point; it maps nowhere rather than faulting.
TEST(WorldToScreen, ViewThatIsNotFiniteMapsNowhere) {
    const Extended infinity = std::numeric_limits<Extended>::infinity();
    for (const TView& view : {With(20, 125.5, infinity, 40, 0), With(20, infinity, 40, 40, 0)}) {
        const TScreenPoint point = WorldToScreen(view, 1, 1);
        EXPECT_TRUE(std::isnan(point.X) || std::isnan(point.Y)) << double(point.X);
        EXPECT_FALSE(PixelOf(point));
    }
}

struct ClampCase {
    std::string Name;
    TScreenPoint Point;
    TPixel Expected;
};

class ClampedPixelOf : public ::testing::TestWithParam<ClampCase> {};

// Where a point lies against a picture's edges survives the clamp; a point that fits is exact.
TEST_P(ClampedPixelOf, KeepsTheSideOfEveryEdge) {
    EXPECT_EQ(ClampedPixel(GetParam().Point), GetParam().Expected);
}

constexpr int64_t Reach = int64_t(1) << 62;

INSTANTIATE_TEST_SUITE_P(
    Points, ClampedPixelOf,
    ::testing::Values(
        ClampCase{"Fitting", {-5, 0x1.8p61L}, {-5, int64_t(3) << 60}},
        ClampCase{"Far", {0x1p70L, -0x1p63L}, {Reach, -Reach}},
        ClampCase{"BeyondTheExtendedRange", {0x1p16383L, 126, 10}, {Reach, 126 << 10}},
        ClampCase{"NotANumber", {std::numeric_limits<Extended>::quiet_NaN(), 3}, {-Reach, 3}}),
    [](const auto& info) { return info.param.Name; });
} // namespace
