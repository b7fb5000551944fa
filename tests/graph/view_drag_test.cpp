/*
 * Checks how mouse drags, pan steps and wheel zooming change a view. The direct tests call one
 * operation each on a fresh view; the MouseMove tests follow the full path, in which a pointer
 * event updates the drag state and may return a step, and DragView then applies that step to the
 * view. Most expected values are compared exactly, because the arithmetic is meant to be free of
 * rounding error at these inputs.
 */
#include "case_names.h"
#include "view_drag.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using case_names::PrintTo;

// The tests rely on the defaults for the rest: OriginX 20, both scales 40 and Angle 0.
TView CreationView() {
    TView view;
    view.OriginY = 125.5;
    return view;
}

TEST(DragMove, OriginFollowsThePointer) {
    TView view = CreationView();
    // The new position comes first and the previous one second, so the move is (10, -5) and the
    // origin goes from (20, 125.5) to (30, 120.5).
    DragMove(view, 110, 95, 100, 100);
    EXPECT_EQ(view.OriginX, 30);
    EXPECT_EQ(view.OriginY, 120.5);
    EXPECT_EQ(view.ScaleX, 40);
    EXPECT_EQ(view.Angle, 0);
}

TEST(PanStep, MovesThePictureAsAMoveDragDoes) {
    TView view = CreationView();
    DragView(view, PanStep(20, -5));
    EXPECT_EQ(view.OriginX, 40);
    EXPECT_EQ(view.OriginY, 120.5);
    EXPECT_EQ(view.ScaleX, 40);
}

// Dx and Dy are pointer movements in pixels; ScaleX and ScaleY are the scales expected afterwards,
// starting from 40 each.
struct ScaleCase {
    std::string Name;
    int32_t Dx, Dy;
    bool Shift;
    Extended ScaleX, ScaleY;
};

class DragScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DragScaleCases, ChangesTheScales) {
    const ScaleCase& c = GetParam();
    TView view = CreationView();
    DragScale(view, c.Dx, c.Dy, c.Shift);
    EXPECT_EQ(view.ScaleX, c.ScaleX);
    EXPECT_EQ(view.ScaleY, c.ScaleY);
    EXPECT_EQ(view.OriginX, 20);
}

// Ten pixels change a scale by 1, Dx acting on ScaleX and Dy on ScaleY. With Shift both axes take
// the smaller result: (10, 20) gives 41 and 42, so both become 41. A scale may reach zero or go
// below it: 40 - 450 / 10 is -5.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragScaleCases,
    ::testing::Values(ScaleCase{"TenRight", 10, 0, false, 41, 40},
                      ScaleCase{"TenRightWithShiftKeepsTheSmaller", 10, 0, true, 40, 40},
                      ScaleCase{"UpWithShiftShrinksBoth", 0, -20, true, 38, 38},
                      ScaleCase{"RightAndDownWithShiftGrowsBoth", 10, 20, true, 41, 41},
                      ScaleCase{"ToZero", 0, -400, false, 40, 0},
                      ScaleCase{"PastZeroMirrors", -450, 0, false, -5, 40},
                      ScaleCase{"TenthsInExtended", 3, 0, false, 40 + 3.0L / 10, 40}),
    [](const auto& info) { return info.param.Name; });

TEST(DragRotate, FiftyPixelsDownTurnOneRadian) {
    TView view = CreationView();
    DragRotate(view, 50);
    EXPECT_EQ(view.Angle, 1);
    // The turn adds to the angle already there: 1 - 25 / 50 is 0.5.
    DragRotate(view, -25);
    EXPECT_EQ(view.Angle, 0.5);
}

struct ZoomCase {
    std::string Name;
    int Steps;
    int32_t X, Y;
    TView Expected;
};

class ZoomAboutCases : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomAboutCases, ScalesBothAxesAboutThePointer) {
    const ZoomCase& c = GetParam();
    TView view = CreationView();
    ZoomAbout(view, c.X, c.Y, c.Steps);
    EXPECT_EQ(view, c.Expected);
}

// Each step forward multiplies the scales by 1.25 and each step back divides them by it. The point
// under the pointer stays put, so the origin's distance from the pointer changes by the same
// factor: with the pointer at X 60, 60 + (20 - 60) * 1.25 is 10.
INSTANTIATE_TEST_SUITE_P(
    Wheel, ZoomAboutCases,
    ::testing::Values(ZoomCase{"AboutTheOrigin", 1, 20, 125, {20, 125.625L, 50, 50, 0}},
                      ZoomCase{"ForwardAwayFromTheOrigin", 1, 60, 25, {10, 150.625L, 50, 50, 0}},
                      ZoomCase{"TwoStepsForward", 2, 20, 125, {20, 125.78125L, 62.5L, 62.5L, 0}},
                      ZoomCase{"Back", -1, 20, 123, {20, 125, 32, 32, 0}},
                      ZoomCase{"NoStep", 0, 300, 300, CreationView()}),
    [](const auto& Info) { return Info.param.Name; });

TEST(ZoomAbout, StepsBackUndoStepsForwardExactly) {
    TView view = CreationView();
    view.Angle = 0.7L;
    ZoomAbout(view, 37, 211, 3);
    // Three steps scale by 1.953125, which binary floating point holds exactly, as it does the
    // products here. Dividing by it therefore restores the view without a tolerance.
    ZoomAbout(view, 37, 211, -3);
    TView expected = CreationView();
    expected.Angle = 0.7L;
    EXPECT_EQ(view, expected);
}

struct MoveCase {
    std::string Name;
    int32_t Mode;
    bool LeftButton;
    int32_t X, Y;
    TView Expected;
    // Counts the steps returned, 1 or 0, even when the step leaves the view as it was.
    int Repaints;
};

class MouseMoveCases : public ::testing::TestWithParam<MoveCase> {};

// Every case starts with the pointer last seen at (100, 100).
TEST_P(MouseMoveCases, ChangesTheViewRepaintsAndStoresThePosition) {
    const MoveCase& c = GetParam();
    TDragState state{c.Mode, 100, 100};
    TView view = CreationView();
    // MouseMove never touches the view; without a step the view must stay at its creation values.
    const std::optional<TDragStep> step = MouseMove(state, c.X, c.Y, c.LeftButton, false);
    if (step) DragView(view, *step);
    EXPECT_EQ(step ? 1 : 0, c.Repaints);
    EXPECT_EQ(view.OriginX, c.Expected.OriginX);
    EXPECT_EQ(view.OriginY, c.Expected.OriginY);
    EXPECT_EQ(view.ScaleX, c.Expected.ScaleX);
    EXPECT_EQ(view.ScaleY, c.Expected.ScaleY);
    EXPECT_EQ(view.Angle, c.Expected.Angle);
    // The position is stored without a button too, or the next drag would start with a jump.
    EXPECT_EQ(state.LastMouseX, c.X);
    EXPECT_EQ(state.LastMouseY, c.Y);
}

// Rotation uses only the vertical movement: 50 pixels down give 1 radian, while 80 pixels sideways
// give a step that turns by nothing.
INSTANTIATE_TEST_SUITE_P(
    Events, MouseMoveCases,
    ::testing::Values(
        MoveCase{"Move", gmMove, true, 110, 95, {30, 120.5, 40, 40, 0}, 1},
        MoveCase{"Scale", gmScale, true, 110, 95, {20, 125.5, 41, 39.5L, 0}, 1},
        MoveCase{"Rotate", gmRotate, true, 110, 150, {20, 125.5, 40, 40, 1}, 1},
        MoveCase{
            "RotateSidewaysStillRepaints", gmRotate, true, 180, 100, {20, 125.5, 40, 40, 0}, 1},
        MoveCase{"NoButtonOnlyTracks", gmMove, false, 110, 95, {20, 125.5, 40, 40, 0}, 0}),
    [](const auto& info) { return info.param.Name; });

TEST(MouseMove, ShiftTakesTheSmallerScale) {
    TDragState state{gmScale, 100, 100};
    TView view = CreationView();
    // The button is held, so a step exists and may be dereferenced. The scales would be 41 and 40,
    // and Shift takes 40 for both.
    DragView(view, *MouseMove(state, 110, 100, true, true));
    EXPECT_EQ(view.ScaleX, 40);
    EXPECT_EQ(view.ScaleY, 40);
}

TEST(MouseMove, DragIsMeasuredFromTheLastPositionSeen) {
    TDragState state{gmMove, 0, 0};
    TView view = CreationView();
    // This move only records (50, 60). The drag that follows is then (3, 4), not (53, 64), and
    // takes the origin to (23, 129.5).
    EXPECT_FALSE(MouseMove(state, 50, 60, false, false));
    DragView(view, *MouseMove(state, 53, 64, true, false));
    EXPECT_EQ(view.OriginX, 23);
    EXPECT_EQ(view.OriginY, 129.5);
}
} // namespace
