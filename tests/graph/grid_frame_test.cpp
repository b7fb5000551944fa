/*
 * Checks the frame that bounds the grid in world units and the integer index ranges taken from it.
 * At equal scales R is the pane's whole diagonal in world units, and CX, CY is the pane's centre;
 * GridRange rounds centre minus R and centre plus R to the nearest index. The cases go from
 * ordinary panes to scales whose ranges outgrow 64 bits, and on to views without a finite frame,
 * which IsFiniteFrame has to turn down.
 */
#include "case_names.h"
#include "grid_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
using case_names::PrintTo;

struct FrameCase {
    std::string Name;
    TView View;
    int Width, Height;
    Extended R, CX, CY;
    TIndexRange Columns, Rows;
};

class GridFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GridFrame, CoversThePaneDiagonalAroundItsCentre) {
    const FrameCase& c = GetParam();
    const TGridFrame frame = GridFrameOf(c.View, c.Width, c.Height);
    EXPECT_TRUE(IsFiniteFrame(frame));
    // The cases give R to three decimals, hence the wider margin here than for the centre.
    EXPECT_NEAR(double(frame.R), double(c.R), 5e-4);
    EXPECT_NEAR(double(frame.CX), double(c.CX), 1e-15);
    EXPECT_NEAR(double(frame.CY), double(c.CY), 1e-15);
    const TIndexRange columns = GridRange(frame.CX, frame.R);
    const TIndexRange rows = GridRange(frame.CY, frame.R);
    EXPECT_EQ(columns.First, c.Columns.First);
    EXPECT_EQ(columns.Last, c.Columns.Last);
    EXPECT_EQ(rows.First, c.Rows.First);
    EXPECT_EQ(rows.Last, c.Rows.Last);
}

// In the creation view the diagonal is sqrt(156^2 + 251^2), about 295.53 pixels, so R is 295.53 /
// 40 = 7.388 and CX is (78 - 20) / 40 = 1.45. Columns run from -5.938 to 8.838, rounded to -6 and
// 9. In the second case the bounds -5.5 and 4.5 are ties and go to the even -6 and 4.
INSTANTIATE_TEST_SUITE_P(
    Panes, GridFrame,
    ::testing::Values(
        FrameCase{
            "CreationView", {20, 125.5, 40, 40, 0}, 156, 251, 7.388, 1.45, 0, {-6, 9}, {-7, 7}},
        FrameCase{"BoundsOnHalvesRoundToEven",
                  {80, 80, 40, 40, 0},
                  120,
                  160,
                  5,
                  -0.5,
                  0,
                  {-6, 4},
                  {-5, 5}},
        FrameCase{"MirroredKeepsRPositive",
                  {136, 125.5, -40, 40, 0},
                  156,
                  251,
                  7.388,
                  1.45,
                  0,
                  {-6, 9},
                  {-7, 7}},
        FrameCase{"RotationIsIgnored",
                  {20, 125.5, 40, 40, 1},
                  156,
                  251,
                  7.388,
                  1.45,
                  0,
                  {-6, 9},
                  {-7, 7}}),
    [](const auto& info) { return info.param.Name; });

// The ranges outgrow 32 bits long before they outgrow 64.
TEST(GridRangeBounds, TinyScaleGivesRangesBeyondThirtyTwoBits) {
    const TGridFrame frame = GridFrameOf({20, 125.5, 1e-9L, 1e-9L, 0}, 156, 251);
    const double diagonal = std::sqrt(156.0 * 156.0 + 251.0 * 251.0) * 1e9;
    const TIndexRange columns = GridRange(frame.CX, frame.R);
    EXPECT_NEAR(double(columns.First), 58e9 - diagonal, 1);
    EXPECT_NEAR(double(columns.Last), 58e9 + diagonal, 1);
    const TIndexRange rows = GridRange(frame.CY, frame.R);
    EXPECT_NEAR(double(rows.First), -diagonal, 1);
    // The origin lies on the centre row, so CY is 0 and the two ends mirror each other exactly.
    EXPECT_EQ(rows.Last, -rows.First);
}

// Ranges beyond 64 bits keep the indices that fit; a range wholly beyond is empty.
TEST(GridRangeBounds, IndicesBeyond64BitsAreLeftOut) {
    const TGridFrame frame = GridFrameOf({20, 125.5, 1e-300L, 1e-300L, 0}, 156, 251);
    ASSERT_TRUE(IsFiniteFrame(frame));
    const TIndexRange columns = GridRange(frame.CX, frame.R);
    EXPECT_EQ(columns.First, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(columns.Last, std::numeric_limits<int64_t>::max());
    const TIndexRange top = GridRange(0x1p63L - 3, 5);
    // The range is 2^63 - 8 to 2^63 + 2. The largest int64_t is 2^63 - 1, so First is 7 below it
    // and Last is cut to it.
    EXPECT_EQ(top.First, std::numeric_limits<int64_t>::max() - 7);
    EXPECT_EQ(top.Last, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(GridRange(1e30L, 5).Empty());
    EXPECT_TRUE(GridRange(-1e30L, 5).Empty());
    EXPECT_TRUE(GridRange(0x1p63L + 8, 4).Empty());
}

struct FlatCase {
    std::string Name;
    TView View;
    int Width, Height;
};

class FlattenedFrame : public ::testing::TestWithParam<FlatCase> {};

// A scale of 0 flattens the world onto a line: no finite frame, nothing to count, no fault.
TEST_P(FlattenedFrame, IsNotFinite) {
    const FlatCase& c = GetParam();
    EXPECT_FALSE(IsFiniteFrame(GridFrameOf(c.View, c.Width, c.Height)));
}

// The last pane fails by overflow instead of by a zero scale: 295.5 / 1e-4930 is near 3e4932, past
// the largest extended value of about 1.19e4932.
INSTANTIATE_TEST_SUITE_P(
    Panes, FlattenedFrame,
    ::testing::Values(FlatCase{"ZeroScaleX", {20, 125.5, 0, 40, 0}, 156, 251},
                      FlatCase{"ZeroScaleY", {20, 125.5, 40, 0, 0}, 156, 251},
                      FlatCase{"ZeroScaleOnZeroWidth", {20, 125.5, 0, 40, 0}, 0, 251},
                      FlatCase{"ZeroScaleOnZeroHeight", {20, 0, 40, 0, 0}, 156, 0},
                      FlatCase{
                          "PaneBeyondTheExtendedRange", {20, 125.5, 1e-4930L, 40, 0}, 156, 251}),
    [](const auto& info) { return info.param.Name; });
} // namespace
