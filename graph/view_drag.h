// How a drag with the left mouse button over the graph pane changes the view.
#pragma once

#include "graph_view.h"

#include <cstdint>
#include <functional>

/// Drag modes, chosen with the graph tool bar.
enum TGraphMode : int32_t { gmMove = 0, gmScale = 1, gmRotate = 2 };

/// The origin follows the pointer from (LastX, LastY) to (X, Y) pixel for pixel.
void DragMove(TView& View, int32_t X, int32_t Y, int32_t LastX, int32_t LastY);
/// Ten pixels of motion change a scale by one; with Shift both scales take the smaller one.
void DragScale(TView& View, int32_t Dx, int32_t Dy, bool Shift);
/// Fifty pixels of downward motion turn the picture one radian clockwise.
void DragRotate(TView& View, int32_t Dy);

/// Where the pointer was last seen over the pane, and the current drag mode.
struct TDragState {
    int32_t GraphMode = gmMove;
    int32_t LastMouseX = 0;
    int32_t LastMouseY = 0;
};

/// One mouse-move event at (X, Y). With the left button held the view changes by the mode and
/// Repaint runs, even when the view stayed the same. The position is stored in any case, also
/// when Repaint throws.
void MouseMove(TDragState& State, TView& View, int32_t X, int32_t Y, bool LeftButton, bool Shift,
               const std::function<void()>& Repaint);
