/*
 * Checks the conversion between pixels and world coordinates and the text that reports the
 * pointer's position. A shared table of views runs through two round trips, one starting from
 * pixels and one from world points, with WorldToScreen and ScreenToWorld as each other's inverse.
 * PixelResolution supplies the tolerance for the second trip. A resolution also decides how many
 * digits CoordinateText keeps, and the last tests go the whole way from a view and a pixel to the
 * finished text.
 */
#include "case_names.h"
#include "pointer_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
using case_names::PrintTo;

constexpr Extended Pi = std::numbers::pi_v<long double>;

struct NamedView {
    std::string Name;
    TView View;
};

// Views a user reaches by dragging, turning, stretching unevenly, mirroring and zooming.
const std::vector<NamedView> Views = {
    {"Creation", {20, 125.5, 40, 40, 0}},
    {"TurnedAndStretched", {200, 80, 37, 12.5, Pi / 6}},
    {"QuarterTurn", {20, 125.5, 40, 40, Pi / 2}},
    {"Mirrored", {136, 125.5, -40, 25, 2.5}},
    {"FarZoomedIn", {-3e9, 7e8, 1e8, 1e8, -0.75}},
    {"ZoomedOut", {300, 100, 0.001, 0.004, 4}},
};

class ScreenToWorldViews : public ::testing::TestWithParam<NamedView> {};

// The world point found for a pixel maps back onto that pixel.
TEST_P(ScreenToWorldViews, PixelsMapBackOntoThemselves) {
    const TView& view = GetParam().View;
    // The grid starts at negative pixels, so positions left of and above the picture have to
    // convert as well.
    for (int x = -50; x <= 450; x += 23) {
        for (int y = -30; y <= 300; y += 19) {
            const TWorldPoint world = ScreenToWorld(view, x, y);
            EXPECT_EQ(WorldToScreen(view, world.X, world.Y), TScreenPoint(x, y, 0))
                << "pixel " << x << ", " << y;
        }
    }
}

// A world point comes back from its pixel within what one pixel resolves.
TEST_P(ScreenToWorldViews, WorldPointsComeBackWithinAPixel) {
    const TView& view = GetParam().View;
    const TWorldPoint resolution = PixelResolution(view);
    for (const TWorldPoint w : {TWorldPoint{0, 0}, {1.3L, -2.7L}, {-0.01L, 5}}) {
        const TWorldPoint near = ScreenToWorld(view, 0, 0);
        // Offsets are counted in pixels, not world units, so the points stay near pixel (0, 0) at
        // any zoom: in an unturned view 1.3 * 97 is about 126 pixels. In FarZoomedIn one world
        // unit alone spans 1e8 pixels.
        const TWorldPoint point{near.X + w.X * resolution.X * 97, near.Y + w.Y * resolution.Y * 89};
        const TScreenPoint pixel = WorldToScreen(view, point.X, point.Y);
        const TWorldPoint back = ScreenToWorld(view, pixel.X, pixel.Y);
        EXPECT_LE(std::fabs(back.X - point.X), resolution.X);
        EXPECT_LE(std::fabs(back.Y - point.Y), resolution.Y);
    }
}

// The name of each view becomes part of a test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Views, ScreenToWorldViews, ::testing::ValuesIn(Views),
                         [](const auto& info) { return info.param.Name; });

TEST(ScreenToWorld, QuarterTurnPutsTheXAxisDownwards) {
    // The pixel lies 40 below the origin at 40 pixels per unit, which gives (1, 0). Pi is rounded,
    // so its cosine at a quarter turn is not exactly zero and the check needs a tolerance.
    const TWorldPoint world = ScreenToWorld({20, 125.5, 40, 40, Pi / 2}, 20, 165.5);
    EXPECT_NEAR(double(world.X), 1, 1e-15);
    EXPECT_NEAR(double(world.Y), 0, 1e-15);
}

TEST(PixelResolution, FollowsTheScalesThroughTheTurn) {
    // A negative scale mirrors the axis, but the resolution stays positive: -8 gives 1/8.
    const TWorldPoint straight = PixelResolution({0, 0, 40, -8, 0});
    EXPECT_EQ(straight.X, 1 / 40.0L);
    EXPECT_EQ(straight.Y, 1 / 8.0L);
    // The scales belong to the screen's axes, not the world's. After a quarter turn world X runs
    // vertically and is stretched by ScaleY, hence 1/8 for X and 1/40 for Y.
    const TWorldPoint turned = PixelResolution({0, 0, 40, 8, Pi / 2});
    EXPECT_NEAR(double(turned.X), 1 / 8.0, 1e-18);
    EXPECT_NEAR(double(turned.Y), 1 / 40.0, 1e-18);
}

struct TextCase {
    std::string Name;
    Extended Value, Resolution;
    std::string Separator, Expected;
};

class CoordinateTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CoordinateTexts, ShowTheDigitsThatAPixelResolves) {
    const TextCase& c = GetParam();
    EXPECT_EQ(CoordinateText(c.Value, c.Resolution, c.Separator), c.Expected);
}

// Values are rounded to the largest power of ten not above the resolution: 0.025 gives steps of
// 0.01, so 9.996 becomes 10.00 and then 10, while 25 gives steps of 10, so 1234.5 becomes 1230.
INSTANTIATE_TEST_SUITE_P(
    Values, CoordinateTexts,
    ::testing::Values(TextCase{"Whole", 2, 0.025L, ".", "2"},
                      TextCase{"Hundredths", 3.14159L, 0.025L, ".", "3.14"},
                      TextCase{"TrailingZerosDropped", -0.5L, 0.025L, ".", "-0.5"},
                      TextCase{"LocaleSeparator", 0.25L, 0.025L, ",", "0,25"},
                      TextCase{"BelowHalfTheStepIsZero", 0.004L, 0.025L, ".", "0"},
                      TextCase{"AboveHalfTheStepIsOneStep", -0.006L, 0.025L, ".", "-0.01"},
                      TextCase{"RoundsUpToTheNextPower", 9.996L, 0.025L, ".", "10"},
                      TextCase{"TensForAPixelOfTwentyFive", 1234.5L, 25, ".", "1230"},
                      TextCase{"LargeInTheFixedForm", 123456.7L, 25, ".", "123460"},
                      TextCase{"ScientificFrom10To15", 3.21e17L, 1e12L, ".", "3.21E17"},
                      TextCase{"FarZoomedIn", 3.0000000123e-7L, 1e-9L, ".", "3E-7"},
                      TextCase{"AtMostFifteenDigits", 1 / 3.0L, 1e-20L, ".", "0.333333333333333"},
                      TextCase{"Zero", 0, 0.025L, ".", "0"}),
    [](const auto& info) { return info.param.Name; });

TEST(PointerCoordinates, SaysXAndYUnderThePointer) {
    const TView view{20, 125.5, 40, 40, 0};
    // Screen Y grows downwards and world Y upwards: (100 - 20) / 40 is 2 and (125.5 - 85.5) / 40
    // is 1.
    EXPECT_EQ(PointerCoordinates(view, 100, 85.5, "."), "x = 2, y = 1");
    EXPECT_EQ(PointerCoordinates(view, 30, 145.5, ","), "x = 0,25, y = -0,5");
}

TEST(PointerCoordinates, FlattenedViewHasNoCoordinates) {
    // With ScaleX 0 every world X falls on the same column, so a pixel has no single world point.
    EXPECT_EQ(PointerCoordinates({20, 125.5, 0, 40, 0}, 100, 80, "."), "");
}
} // namespace
