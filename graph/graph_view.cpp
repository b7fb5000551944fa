#include "graph_view.h"

#include "faults.h"

#include <cmath>

namespace {
TPixel Map(const TView& View, Extended Sine, Extended Cosine, Extended X, Extended Y) {
    const Extended u = CheckedResult(X * Cosine + Y * Sine);
    const Extended v = CheckedResult(X * Sine - Y * Cosine);
    const int64_t sx = RoundToInt64(CheckedResult(u * View.ScaleX + View.OriginX));
    const int64_t sy = RoundToInt64(CheckedResult(v * View.ScaleY + View.OriginY));
    return {sx, sy};
}
} // namespace

TView CreationView(int PaneHeight) {
    TView view;
    view.OriginY = Extended(PaneHeight) / 2;
    return view;
}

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
