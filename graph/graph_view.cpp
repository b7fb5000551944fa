#include "graph_view.h"

#include "faults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr Extended TwoTo62 = 4611686018427387904.0L;

// Halves to even, as the floating-point unit rounds by default.
Extended RoundedPixel(Extended Value) {
    if (std::fabs(Value) < TwoTo62) return Extended(RoundToInt64(Value));
    return std::nearbyint(Value);
}

// A coordinate scaled by 2^-Exponent, rounded as its unscaled value would be; beyond the extended
// range the value is a whole number already.
Extended RoundedScaled(Extended Value, int Exponent) {
    const Extended unscaled = std::ldexp(Value, Exponent);
    if (!IsFiniteValue(unscaled)) return Value;
    return std::ldexp(std::nearbyint(unscaled), -Exponent);
}

bool IsFiniteView(const TView& View) {
    return IsFiniteValue(View.OriginX) && IsFiniteValue(View.OriginY) &&
           IsFiniteValue(View.ScaleX) && IsFiniteValue(View.ScaleY) && IsFiniteValue(View.Angle);
}

TPlaneVector<Extended> Affine(const TView& View, Extended Sine, Extended Cosine, Extended X,
                              Extended Y, Extended OriginX, Extended OriginY) {
    const TPlaneVector<Extended> p = TurnedAndStretched(View, Sine, Cosine, X, Y);
    return {p.X + OriginX, p.Y + OriginY};
}

// A point beyond the extended range, or one whose arithmetic passes beyond it: the mapping of the
// world point and the origin scaled by 2^-Exponent, which is the plain mapping scaled, exactly, as
// scaling by a power of two is. The exponent keeps every coordinate below a quarter of the largest
// value, so that the difference of two points is finite too.
TScreenPoint BeyondRange(const TView& View, Extended Sine, Extended Cosine, Extended X,
                         Extended Y) {
    const Extended nowhere = std::numeric_limits<Extended>::quiet_NaN();
    if (!IsFiniteView(View)) return {nowhere, nowhere};
    const int exponent = 5 + std::max({0, std::ilogb(View.ScaleX), std::ilogb(View.ScaleY)});
    const TPlaneVector<Extended> p =
        Affine(View, Sine, Cosine, std::ldexp(X, -exponent), std::ldexp(Y, -exponent),
               std::ldexp(View.OriginX, -exponent), std::ldexp(View.OriginY, -exponent));
    const Extended x = std::ldexp(p.X, exponent);
    const Extended y = std::ldexp(p.Y, exponent);
    // Only an intermediate overflowed, as u does when the scale it meets is 0.
    if (IsFiniteValue(x) && IsFiniteValue(y)) return {RoundedPixel(x), RoundedPixel(y)};
    return {RoundedScaled(p.X, exponent), RoundedScaled(p.Y, exponent), exponent};
}

TScreenPoint Map(const TView& View, Extended Sine, Extended Cosine, Extended X, Extended Y) {
    const TPlaneVector<Extended> p = Affine(View, Sine, Cosine, X, Y, View.OriginX, View.OriginY);
    if (!IsFiniteValue(p.X) || !IsFiniteValue(p.Y)) return BeyondRange(View, Sine, Cosine, X, Y);
    return {RoundedPixel(p.X), RoundedPixel(p.Y)};
}

// -2^62 for not a number, so that every comparison with a picture's edges agrees.
int64_t Clamped(Extended Value) {
    if (!(Value > -TwoTo62)) return -int64_t(TwoTo62);
    return int64_t(std::min(Value, TwoTo62));
}
} // namespace

std::optional<TPixel> PixelOf(const TScreenPoint& Point) {
    if (Point.Exponent != 0 || !BelowTwoTo63(Point.X) || !BelowTwoTo63(Point.Y)) return {};
    return TPixel{TruncateBelowTwoTo63(Point.X), TruncateBelowTwoTo63(Point.Y)};
}

TPixel ClampedPixel(const TScreenPoint& Point) {
    return {Clamped(std::ldexp(Point.X, Point.Exponent)),
            Clamped(std::ldexp(Point.Y, Point.Exponent))};
}

TView CreationView(int PaneHeight) {
    TView view;
    view.OriginY = Extended(PaneHeight) / 2;
    return view;
}

TScreenPoint WorldToScreen(const TView& View, Extended X, Extended Y) {
    return Map(View, FpuSin(View.Angle), FpuCos(View.Angle), X, Y);
}

TPlaneVector<Extended> UnroundedScreen(const TView& View, Extended X, Extended Y) {
    return Affine(View, FpuSin(View.Angle), FpuCos(View.Angle), X, Y, View.OriginX, View.OriginY);
}

void TScreenMapping::TakeAngle(Extended Angle) {
    if (Angle == angle_) return;
    angle_ = Angle;
    sine_ = FpuSin(angle_);
    cosine_ = FpuCos(angle_);
}

TScreenPoint TScreenMapping::Map(const TView& View, Extended X, Extended Y) {
    TakeAngle(View.Angle);
    return ::Map(View, sine_, cosine_, X, Y);
}

TPlaneVector<Extended> TScreenMapping::Unrounded(const TView& View, Extended X, Extended Y) {
    TakeAngle(View.Angle);
    return Affine(View, sine_, cosine_, X, Y, View.OriginX, View.OriginY);
}
