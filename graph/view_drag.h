// How a drag with the left mouse button over the graph pane changes the view.
#pragma once

#include "graph_view.h"

#include <cstdint>
#include <optional>

/// Drag modes, chosen with the graph tool bar.
enum TGraphMode : int32_t { gmMove = 0, gmScale = 1, gmRotate = 2 };
/// Not a drag mode: a step of the wheel, queued in order with the drags.
constexpr int32_t gmZoom = 3;

/// The origin follows the pointer from (LastX, LastY) to (X, Y) pixel for pixel.
void DragMove(TView& View, int32_t X, int32_t Y, int32_t LastX, int32_t LastY);
/// Ten pixels of motion change a scale by one; with Shift both scales take the smaller one.
void DragScale(TView& View, int32_t Dx, int32_t Dy, bool Shift);
/// Fifty pixels of downward motion turn the picture one radian clockwise.
void DragRotate(TView& View, int32_t Dy);

/// Each step of the mouse wheel scales the picture by this factor.
constexpr Extended ZoomFactor = 1.25L;
/// Steps of the wheel about the pixel (X, Y), which stays where it is: both scales and the
/// origin's distance from (X, Y) are multiplied by ZoomFactor per step forward and divided by it
/// per step back, so that a step back undoes a step forward exactly.
void ZoomAbout(TView& View, int32_t X, int32_t Y, int Steps);

/// Where the pointer was last seen over the pane, and the current drag mode.
struct TDragState {
    int32_t GraphMode = gmMove;
    int32_t LastMouseX = 0;
    int32_t LastMouseY = 0;
};

/// One step of a drag: the pointer moved from (LastX, LastY) to (X, Y) in Mode.
struct TDragStep {
    int32_t Mode = gmMove;
    int32_t X = 0, Y = 0;
    int32_t LastX = 0, LastY = 0;
    bool Shift = false;
    /// Wheel steps about (X, Y), for gmZoom.
    int Steps = 0;
};

/// The wheel turned by Steps over (X, Y).
TDragStep WheelStep(int32_t X, int32_t Y, int Steps);
/// The picture moved by (Dx, Dy) pixels, as a drag in move mode moves it.
TDragStep PanStep(int32_t Dx, int32_t Dy);

/// Changes the view by one drag step.
void DragView(TView& View, const TDragStep& Step);

/// One mouse-move event at (X, Y): with the left button held, the drag step that changes the
/// view (and repaints, even when the view stays the same). The position is stored in any case.
std::optional<TDragStep> MouseMove(TDragState& State, int32_t X, int32_t Y, bool LeftButton,
                                   bool Shift);
