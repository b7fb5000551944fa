#include "view_drag.h"

#include <algorithm>

void DragMove(TView& View, int32_t X, int32_t Y, int32_t LastX, int32_t LastY) {
    View.OriginX = X + View.OriginX - LastX;
    View.OriginY = Y + View.OriginY - LastY;
}

void DragScale(TView& View, int32_t Dx, int32_t Dy, bool Shift) {
    View.ScaleX = Extended(Dx) / 10 + View.ScaleX;
    View.ScaleY = Extended(Dy) / 10 + View.ScaleY;
    if (Shift) View.ScaleX = View.ScaleY = std::min(View.ScaleX, View.ScaleY);
}

void DragRotate(TView& View, int32_t Dy) {
    View.Angle = Extended(Dy) / 50 + View.Angle;
}

namespace {
void DragView(const TDragState& State, TView& View, int32_t X, int32_t Y, bool Shift) {
    const int32_t dx = X - State.LastMouseX;
    const int32_t dy = Y - State.LastMouseY;
    switch (State.GraphMode) {
    case gmMove: DragMove(View, X, Y, State.LastMouseX, State.LastMouseY); break;
    case gmScale: DragScale(View, dx, dy, Shift); break;
    case gmRotate: DragRotate(View, dy); break;
    }
}
} // namespace

void MouseMove(TDragState& State, TView& View, int32_t X, int32_t Y, bool LeftButton, bool Shift,
               const std::function<void()>& Repaint) {
    struct StorePosition {
        TDragState& State;
        int32_t X, Y;
        ~StorePosition() {
            State.LastMouseX = X;
            State.LastMouseY = Y;
        }
    } store{State, X, Y};
    if (!LeftButton) return;
    DragView(State, View, X, Y, Shift);
    if (Repaint) Repaint();
}
