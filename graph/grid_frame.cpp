#include "grid_frame.h"

#include "faults.h"

namespace {
Extended Square(Extended Value) {
    return CheckedResult(Value * Value);
}
} // namespace

TGridFrame GridFrameOf(const TView& View, int Width, int Height) {
    const Extended w = Width;
    const Extended h = Height;
    const Extended across = CheckedDiv(w, View.ScaleX);
    const Extended down = CheckedDiv(h, View.ScaleY);
    TGridFrame frame;
    frame.R = CheckedSqrt(CheckedResult(Square(across) + Square(down)));
    frame.CX = CheckedDiv(CheckedResult(w / 2 - View.OriginX), View.ScaleX);
    frame.CY = CheckedDiv(CheckedResult(View.OriginY - h / 2), View.ScaleY);
    return frame;
}

TIndexRange GridRange(Extended Centre, Extended R) {
    const int64_t first = RoundToInt64(CheckedResult(Centre - R));
    const int64_t last = RoundToInt64(CheckedResult(Centre + R));
    return {first, last};
}
