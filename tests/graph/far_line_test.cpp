// Lines to points that no pixel coordinates hold: the part on the picture is what the same line
// drawn from a nearer point paints, the pen stays at the far point, and nothing faults.
#include "case_names.h"
#include "graph.h"
#include "picture_probe.h"
#include "view_drag.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {
using case_names::PrintTo;

struct WorldPoint {
    Extended X, Y;
};

const TView Created{20, 125.5, 40, 40, 0};
const TView Turned{20, 125.5, 40, 40, 0.3L};

// A graph over a 156 x 251 pane with a white picture, the pen lifted as before a run.
TGraph WhiteGraph(const TView& View) {
    TGraph graph;
    graph.Resize(156, 251);
    graph.SetPaintBoxSize(156, 251);
    graph.View = View;
    graph.PenUp = true;
    return graph;
}

QImage Plotted(const TView& View, const std::vector<WorldPoint>& Points) {
    TGraph graph = WhiteGraph(View);
    for (const WorldPoint& p : Points) graph.CPoint(p.X, p.Y);
    return graph.Bitmap;
}

// Far and Near plot the same straight lines; Near's points map to pixels that fit 64 bits.
struct SameLineCase {
    std::string Name;
    TView View;
    std::vector<WorldPoint> Far, Near;
};

class LineToFarPoint : public ::testing::TestWithParam<SameLineCase> {};

TEST_P(LineToFarPoint, PaintsWhatANearerPointOnItPaints) {
    const SameLineCase& c = GetParam();
    const QImage far = Plotted(c.View, c.Far);
    EXPECT_GT(CountPixels(far, Black), 50);
    EXPECT_TRUE(far == Plotted(c.View, c.Near));
}

constexpr Extended Beyond = 0x1p16380L; // 40 times this is past the largest extended value

// Slopes with odd denominators, so that no pixel centre is a tie that the far end's rounding
// could tip; turned views have no exact ties at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineToFarPoint,
    ::testing::Values(
        SameLineCase{"OutToTheRight", Created, {{0, 0}, {1e18L, 0}}, {{0, 0}, {10, 0}}},
        SameLineCase{"InFromTheRight", Created, {{1e18L, 0}, {0, 0}}, {{10, 0}, {0, 0}}},
        SameLineCase{"AThirdUpOut", Created, {{0, 0}, {3e18L, 1e18L}}, {{0, 0}, {6, 2}}},
        SameLineCase{
            "SteepInFromBelow", Created, {{1 - 2e18L, 1 - 5e18L}, {1, 1}}, {{-3, -9}, {1, 1}}},
        SameLineCase{"BothEndsFarAcross", Created, {{-1e18L, 1}, {1e18L, 1}}, {{-10, 1}, {10, 1}}},
        SameLineCase{"BothEndsFarDown", Created, {{1, 1e18L}, {1, -1e18L}}, {{1, 5}, {1, -5}}},
        SameLineCase{"BothEndsFarDiagonal",
                     {0, 0, 1, 1, 0},
                     {{-0x1p70L, 0x1p70L}, {0x1p70L, -0x1p70L}},
                     {{-10, 10}, {500, -500}}},
        SameLineCase{"BothEndsBeyondTheExtendedRange",
                     Created,
                     {{-Beyond, 1}, {Beyond, 1}},
                     {{-10, 1}, {10, 1}}},
        SameLineCase{"OneEndBeyondTheExtendedRange",
                     Created,
                     {{0, 0}, {Beyond, Beyond / 3}},
                     {{0, 0}, {6, 2}}},
        SameLineCase{"TurnedOut", Turned, {{0, 0}, {1e18L, 4e17L}}, {{0, 0}, {1e15L, 4e14L}}},
        SameLineCase{"TurnedIn", Turned, {{1e18L, 4e17L}, {0, 0}}, {{1e15L, 4e14L}, {0, 0}}},
        SameLineCase{"TurnedAndMirrored",
                     {136, 125.5, -40, 25, 2.2L},
                     {{-1, 0.5L}, {-1e18L, 3e17L}},
                     {{-1, 0.5L}, {-1e15L, 3e14L}}}),
    [](const auto& info) { return info.param.Name; });

const TView Whole{20, 125, 40, 40, 0};     // the world origin on a pixel's centre
const TView Stretched{17, 131, 40, 24, 0}; // a world diagonal rises 3 pixels in 5
const TView TurnedWhole{20, 125, 40, 40, 0.3L};

WorldPoint Times(Extended F, WorldPoint Direction) {
    return {F * Direction.X, F * Direction.Y};
}

// The line through the world origin along Direction between its points at From and To times
// Direction, beside the same line drawn the same way between its points at -Near and Near times
// Direction. Where these do not map to whole pixels, as in a turned view, the nearer line runs
// through the origin, which maps to its pixel's centre, and so keeps its place on the picture.
SameLineCase Across(const std::string& Name, const TView& View, WorldPoint Direction, Extended From,
                    Extended To, Extended Near) {
    const Extended out = From < To ? Near : -Near;
    std::vector<WorldPoint> near{Times(-out, Direction), Times(out, Direction)};
    if (View.Angle != 0) near.insert(near.begin() + 1, WorldPoint{0, 0});
    return {Name, View, {Times(From, Direction), Times(To, Direction)}, near};
}

// Both ends far: lines across the picture whose ends lie 10^19 to 10^101 pixels away, each
// placed as the same line drawn between nearer points places it. The far points lie exactly on
// the line: opposite each other, or one twice as far as the other.
std::vector<SameLineCase> BothEndsFar() {
    std::vector<SameLineCase> cases;
    const std::pair<std::string, Extended> reaches[] = {
        {"1e18", 1e18L}, {"1e20", 1e20L}, {"1e30", 1e30L}, {"1e100", 1e100L}};
    for (const auto& [name, f] : reaches) {
        cases.push_back(Across("Diagonal" + name, Whole, {1, 1}, -f, f, 1e3L));
        cases.push_back(Across("DiagonalBack" + name, Whole, {1, 1}, f, -f, 1e3L));
        cases.push_back(Across("AThird" + name, Whole, {3, 1}, -f, f, 1e3L));
        cases.push_back(Across("AThirdLopsided" + name, Whole, {3, 1}, -f, 2 * f, 1e3L));
        cases.push_back(Across("ThreeFifths" + name, Stretched, {1, 1}, f, -f, 1e3L));
        cases.push_back(Across("Turned" + name, TurnedWhole, {2, 1}, -f, f, 1e15L));
        cases.push_back(Across("TurnedSteep" + name, TurnedWhole, {-1, 7}, f, -2 * f, 1e15L));
        // Through pixel corners: halves everywhere, which the line between the nearer points
        // rounds down the picture (their rows round halves to even), and so does the far one.
        cases.push_back(Across("CreationViewDiagonal" + name, Created, {1, 1}, -f, f, 1e3L));
    }
    // Off the world origin, which ends of 64-bit world coordinates still place exactly.
    cases.push_back({"DiagonalOffTheOrigin",
                     Whole,
                     {{-0x1p62L, 1 - 0x1p62L}, {0x1p62L, 1 + 0x1p62L}},
                     {{-1e3L, 1 - 1e3L}, {1e3L, 1 + 1e3L}}});
    cases.push_back(Across("AThirdBeyondTheExtendedRange", Whole, {1, 1 / 3.0L}, -3 * Beyond,
                           3 * Beyond, 3e3L));
    cases.push_back(
        Across("TurnedBeyondTheExtendedRange", TurnedWhole, {2, 1}, Beyond, -Beyond, 1e15L));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothEndsFar, LineToFarPoint, ::testing::ValuesIn(BothEndsFar()),
                         [](const auto& info) { return info.param.Name; });

// The pen stays at the far point, so the next line comes back from there: out along row 126 to
// the right edge, then back along row 86 to its end, which stays unpainted.
TEST(FarPoint, NextLineComesBackFromTheFarPoint) {
    TGraph graph = WhiteGraph(Created);
    graph.CPoint(0, 0);
    graph.CPoint(1e18L, 0);
    EXPECT_EQ(graph.PenPos(), graph.WorldToScreen(1e18L, 0));
    graph.CPoint(0, 1);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(20, 126, 136, 1)), 136);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(21, 86, 135, 1)), 135);
    EXPECT_EQ(graph.Bitmap.pixel(20, 86), White);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 136 + 135);
    EXPECT_EQ(graph.PenPos(), (TPixel{20, 86}));
}

// A line between two far points that passes the picture by leaves it white.
TEST(FarPoint, FarLineBesideThePicturePaintsNothing) {
    EXPECT_EQ(CountPixels(Plotted(Created, {{-1e18L, 10}, {1e18L, 10}}), Black), 0);
    EXPECT_EQ(CountPixels(Plotted(Turned, {{1e18L, 0}, {1e18L, 1e18L}, {2e18L, 0}}), Black), 0);
}

// Coordinates that are not finite cannot come from a program, whose faults come first; a line
// to or from one is left out, and a lifted pen starts afresh.
TEST(FarPoint, PointsThatAreNotFiniteDrawNothing) {
    const Extended infinity = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    TGraph graph = WhiteGraph(Created);
    for (const WorldPoint& p : std::vector<WorldPoint>{
             {0, 0}, {infinity, 0}, {0, 1}, {nan, 1}, {-infinity, infinity}, {1, 1}})
        graph.CPoint(p.X, p.Y);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 0);
    graph.CBreak();
    graph.CPoint(0, 0);
    graph.CPoint(1, 0);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(20, 126, 40, 1)), 40);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 40);
}

// Zoomed in 200 steps of the wheel about the origin's pixel, which stays, the plot's corners
// lie some 10^22 pixels away, all but the origin: a V through it and the x axis remain.
TEST(FarPoint, FarZoomStillDrawsThePlotThroughThePicture) {
    TView view{20, 125, 40, 40, 0};
    ZoomAbout(view, 20, 125, 200);
    ASSERT_EQ(view.OriginX, 20);
    ASSERT_EQ(view.OriginY, 125);
    TGraph graph = WhiteGraph(view);
    for (const WorldPoint& p : std::vector<WorldPoint>{{-10, 10}, {0, 0}, {10, 10}, {10, -10}})
        graph.CPoint(p.X, p.Y);
    graph.CBreak();
    graph.CPoint(-10, 0);
    graph.CPoint(10, 0);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(graph.Bitmap.pixel(20 - k, 125 - k), Black) << k;
    for (int k = 0; k <= 125; ++k) EXPECT_EQ(graph.Bitmap.pixel(20 + k, 125 - k), Black) << k;
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(0, 125, 156, 1)), 156);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 20 + 126 + 156 - 1);
}

// The grid, axes and labels at views that put them far beyond 64-bit pixels: no fault, and the
// axes that cross the picture are drawn.
TEST(FarPoint, GridOfAFarZoomDrawsTheAxesThroughThePicture) {
    TView view{20, 125, 40, 40, 0};
    ZoomAbout(view, 78, 125, 200);
    TGraph graph = WhiteGraph(view);
    graph.DrawGrid();
    // The x axis stays on row 125, the y axis lies far to the left.
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(0, 125, 156, 1)), 156);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 156);
    // Rows a small step apart cross the picture; the columns' steps from 0 pass 64 bits, so
    // there are none.
    EXPECT_GT(CountPixels(graph.Bitmap, Grey, QRect(100, 0, 1, 251)), 2);
    EXPECT_EQ(CountPixels(graph.Bitmap, Grey, QRect(0, 140, 156, 1)), 0);
}
} // namespace
