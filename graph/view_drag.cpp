/*
 * Applies pointer drags and wheel steps to a view's origin, scales and angle. MouseMove, WheelStep
 * and PanStep make a TDragStep, and DragView carries it out by its mode, so steps can be made
 * first and applied later in order.
 */
#include "view_drag.h"

#include <algorithm>

void DragMove(TView& View, int32_t X, int32_t Y, int32_t LastX, int32_t LastY) {
    View.OriginX = X + View.OriginX - LastX;
    View.OriginY = Y + View.OriginY - LastY;
}

void DragScale(TView& View, int32_t Dx, int32_t Dy, bool Shift) {
    View.ScaleX = Extended(Dx) / 10 + View.ScaleX;
    View.ScaleY = Extended(Dy) / 10 + View.ScaleY;
    // The smaller is taken after both were changed: 10 and 12 with Dx = 20 and Dy = -10 become 12
    // and 11, so both end at 11.
    if (Shift) View.ScaleX = View.ScaleY = std::min(View.ScaleX, View.ScaleY);
}

void DragRotate(TView& View, int32_t Dy) {
    View.Angle = Extended(Dy) / 50 + View.Angle;
}

void ZoomAbout(TView& View, int32_t X, int32_t Y, int Steps) {
    for (; Steps > 0; --Steps) {
        View.ScaleX *= ZoomFactor;
        View.ScaleY *= ZoomFactor;
        // The distance from X grows with the scale: with X = 100, an origin of 60 moves to 100 -
        // 40 * 1.25 = 50.
        View.OriginX = X + (View.OriginX - X) * ZoomFactor;
        View.OriginY = Y + (View.OriginY - Y) * ZoomFactor;
    }
    for (; Steps < 0; ++Steps) {
        View.ScaleX /= ZoomFactor;
        View.ScaleY /= ZoomFactor;
        View.OriginX = X + (View.OriginX - X) / ZoomFactor;
        View.OriginY = Y + (View.OriginY - Y) / ZoomFactor;
    }
}

TDragStep WheelStep(int32_t X, int32_t Y, int Steps) {
    TDragStep step{gmZoom, X, Y, X, Y};
    step.Steps = Steps;
    return step;
}

TDragStep PanStep(int32_t Dx, int32_t Dy) {
    return {gmMove, Dx, Dy, 0, 0};
}

void DragView(TView& View, const TDragStep& Step) {
    const int32_t dx = Step.X - Step.LastX;
    const int32_t dy = Step.Y - Step.LastY;
    switch (Step.Mode) {
    case gmMove: DragMove(View, Step.X, Step.Y, Step.LastX, Step.LastY); break;
    case gmScale: DragScale(View, dx, dy, Step.Shift); break;
    case gmRotate: DragRotate(View, dy); break;
    case gmZoom: ZoomAbout(View, Step.X, Step.Y, Step.Steps); break;
    }
}

std::optional<TDragStep> MouseMove(TDragState& State, int32_t X, int32_t Y, bool LeftButton,
                                   bool Shift) {
    // The step takes the old position before it is overwritten. Storing the position without the
    // button too lets a drag start from where the pointer last was, without a jump.
    const TDragStep step{State.GraphMode, X, Y, State.LastMouseX, State.LastMouseY, Shift};
    State.LastMouseX = X;
    State.LastMouseY = Y;
    if (!LeftButton) return std::nullopt;
    return step;
}
