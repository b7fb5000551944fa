// The view through which world coordinates become pixels of the graph picture.
#pragma once

#include "compiling.h"

#include <cstdint>

/// Position and stretch of the world on the picture. A positive Angle turns it clockwise.
struct TView {
    Extended OriginX = 20;
    Extended OriginY = 0;
    Extended ScaleX = 40;
    Extended ScaleY = 40;
    Extended Angle = 0;
    friend bool operator==(const TView&, const TView&) = default;
};

/// The view at creation: the origin half way down a pane PaneHeight pixels high.
TView CreationView(int PaneHeight);

/// A pixel position; 64 bits wide because a view can map far beyond the picture.
struct TPixel {
    int64_t X = 0;
    int64_t Y = 0;
    friend bool operator==(const TPixel&, const TPixel&) = default;
};

/// Maps the world point (X, Y) to its pixel, rounding halves to even. Raises "Floating point
/// overflow" when the arithmetic overflows and "Invalid floating point operation" when a
/// coordinate does not fit 64 bits.
TPixel WorldToScreen(const TView& View, Extended X, Extended Y);

/// WorldToScreen for many points: keeps the sine and cosine of the last angle seen.
class TScreenMapping {
public:
    TPixel Map(const TView& View, Extended X, Extended Y);

private:
    Extended angle_ = 0;
    Extended sine_ = 0;
    Extended cosine_ = 1;
};
