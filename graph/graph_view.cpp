#include "graph_view.h"

#include "faults.h"

#include <cmath>

namespace {
// RoundToInt64 without saving the floating-point environment for every pixel; only values that
// could round to 2^63 or beyond take the checked way.
int64_t RoundPixel(Extended Value) {
    constexpr Extended TwoTo62 = 4611686018427387904.0L;
    if (std::fabs(Value) < TwoTo62) return static_cast<int64_t>(std::rint(Value));
    return RoundToInt64(Value);
}

TPixel Map(const TView& View, Extended Sine, Extended Cosine, Extended X, Extended Y) {
    const Extended u = CheckedResult(X * Cosine + Y * Sine);
    const Extended v = CheckedResult(X * Sine - Y * Cosine);
    const int64_t sx = RoundPixel(CheckedResult(u * View.ScaleX + View.OriginX));
    const int64_t sy = RoundPixel(CheckedResult(v * View.ScaleY + View.OriginY));
    return {sx, sy};
}
} // namespace

TPixel WorldToScreen(const TView& View, Extended X, Extended Y) {
    return Map(View, FpuSin(View.Angle), FpuCos(View.Angle), X, Y);
}

TPixel TScreenMapping::Map(const TView& View, Extended X, Extended Y) {
    if (View.Angle != angle_) {
        angle_ = View.Angle;
        sine_ = FpuSin(angle_);
        cosine_ = FpuCos(angle_);
    }
    return ::Map(View, sine_, cosine_, X, Y);
}
