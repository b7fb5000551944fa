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

/// The frame of a Width x Height pane. A scale of 0 raises "Floating point division by zero", or
/// "Invalid floating point operation" when that side of the pane is 0 as well.
TGridFrame GridFrameOf(const TView& View, int Width, int Height);

/// The integers round(Centre - R) to round(Centre + R), halves to even. A bound beyond 64 bits
/// raises "Invalid floating point operation".
TIndexRange GridRange(Extended Centre, Extended R);

/// Whether Call raises a fault; for probing where a loop would fail before running it.
template <class Function> bool RaisesFault(Function Call) {
    try {
        Call();
        return false;
    } catch (const EFault&) {
        return true;
    }
}
