// The part of the world that the grid covers.
#pragma once

#include "graph_view.h"
#include "index_family.h"

/// R is the pane's diagonal in world units; (CX, CY) the world point at the pane's centre when
/// the view is not rotated.
struct TGridFrame {
    Extended R = 0;
    Extended CX = 0;
    Extended CY = 0;
};

/// The frame of a Width x Height pane. Not finite when a scale is 0, which flattens the world
/// onto a line, or when the pane spans more of the world than extended values reach.
TGridFrame GridFrameOf(const TView& View, int Width, int Height);

/// Whether R, CX and CY are all finite.
bool IsFiniteFrame(const TGridFrame& Frame);

/// The integers round(Centre - R) to round(Centre + R), halves to even, as far as they fit
/// 64 bits. Centre and R must be finite.
TIndexRange GridRange(Extended Centre, Extended R);
