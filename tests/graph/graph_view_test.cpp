#include "case_names.h"
#include "graph_view.h"

#include <gtest/gtest.h>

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

struct FaultCase {
    std::string Name;
    TView View;
    Extended X, Y;
    const char* Message;
};

class WorldToScreenFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WorldToScreenFault, RaisesTheFault) {
    const FaultCase& c = GetParam();
    try {
        WorldToScreen(c.View, c.X, c.Y);
        FAIL() << "no fault";
    } catch (const EFault& fault) {
        EXPECT_STREQ(fault.what(), c.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, WorldToScreenFault,
    ::testing::Values(
        FaultCase{"HugeX", CreationView(), 1e30L, 0, "Invalid floating point operation"},
        FaultCase{"HugeY", CreationView(), 0, -1e30L, "Invalid floating point operation"},
        FaultCase{"Exactly2To63", With(0, 0, 1, 1, 0), 9223372036854775808.0L, 0,
                  "Invalid floating point operation"},
        FaultCase{"MinusExactly2To63", With(0, 0, 1, 1, 0), 0, 9223372036854775808.0L,
                  "Invalid floating point operation"},
        FaultCase{"ScaledPastTheExtendedRange", CreationView(), 1e4931L, 0,
                  "Floating point overflow"}),
    [](const auto& info) { return info.param.Name; });
} // namespace
