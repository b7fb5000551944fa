// The view through which world coordinates become pixels of the graph picture.
#pragma once

#include "extended.h"

#include <cstdint>
#include <optional>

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

/// A point of the world, in the units a program plots in.
struct TWorldPoint {
    Extended X = 0;
    Extended Y = 0;
};

template <class Real> struct TPlaneVector { Real X, Y; };

/// The turn and stretch that View gives the world vector (X, Y), without its origin: the steps
/// of the mapping, in the arithmetic of Real.
template <class Real>
TPlaneVector<Real> TurnedAndStretched(const TView& View, Real Sine, Real Cosine, Real X, Real Y) {
    const Real u = X * Cosine + Y * Sine;
    const Real v = X * Sine - Y * Cosine;
    return {u * Real(View.ScaleX), v * Real(View.ScaleY)};
}

/// A pixel position; 64 bits wide because a view can map far beyond the picture.
struct TPixel {
    int64_t X = 0;
    int64_t Y = 0;
    friend bool operator==(const TPixel&, const TPixel&) = default;
};

/// Where a world point lands on the picture's plane, rounded to whole pixels in extended
/// precision, however far off the picture that is: the point (X, Y) * 2^Exponent. Exponent is 0
/// unless a coordinate lies beyond the extended range itself.
struct TScreenPoint {
    Extended X = 0;
    Extended Y = 0;
    int Exponent = 0;

    TScreenPoint() = default;
    TScreenPoint(Extended X, Extended Y, int Exponent = 0) : X(X), Y(Y), Exponent(Exponent) {}
    TScreenPoint(TPixel Pixel) : X(Extended(Pixel.X)), Y(Extended(Pixel.Y)) {}
    friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

/// The pixel of Point when both its coordinates fit 64 bits.
std::optional<TPixel> PixelOf(const TScreenPoint& Point);

/// Point's pixel with each coordinate held within +-2^62, so that a point beyond stays beyond
/// every picture on the same side; a coordinate that is not a number counts as far above or
/// left. For asking where a point lies, not for drawing to it.
TPixel ClampedPixel(const TScreenPoint& Point);

/// Maps the world point (X, Y) to the picture's plane, rounding halves to even. Never faults: a
/// view that is not finite maps every point to not-a-number coordinates.
TScreenPoint WorldToScreen(const TView& View, Extended X, Extended Y);

/// Where View puts the world point (X, Y) on the picture's plane, not rounded: for drawing that
/// is not held to whole pixels. Not finite where the arithmetic leaves the extended range.
TPlaneVector<Extended> UnroundedScreen(const TView& View, Extended X, Extended Y);

/// WorldToScreen for many points: keeps the sine and cosine of the last angle seen.
class TScreenMapping {
public:
    TScreenPoint Map(const TView& View, Extended X, Extended Y);
    /// UnroundedScreen.
    TPlaneVector<Extended> Unrounded(const TView& View, Extended X, Extended Y);

private:
    void TakeAngle(Extended Angle);

    Extended angle_ = 0;
    Extended sine_ = 0;
    Extended cosine_ = 1;
};
