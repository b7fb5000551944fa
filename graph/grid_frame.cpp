/*
 * Finds the integer grid indices a pane can need. GridFrameOf inverts the unrotated view into a
 * centre and radius. Once IsFiniteFrame accepts them, GridRange yields the indices along one axis.
 */
#include "grid_frame.h"

#include "faults.h"

#include <cmath>
#include <limits>

namespace {
// Rounded bounds that already lie within 64 bits stay; the others are held at its ends.
int64_t HeldInRange(Extended Rounded) {
    if (Rounded <= -TwoTo63) return std::numeric_limits<int64_t>::min();
    if (Rounded >= TwoTo63) return std::numeric_limits<int64_t>::max();
    return int64_t(Rounded);
}
} // namespace

TGridFrame GridFrameOf(const TView& View, int Width, int Height) {
    const Extended w = Width;
    const Extended h = Height;
    const Extended across = w / View.ScaleX;
    const Extended down = h / View.ScaleY;
    TGridFrame frame;
    // Squaring drops a scale's sign; 800 x 600 at scale 40 gives 20 and 15, so R is 25.
    frame.R = std::sqrt(across * across + down * down);
    frame.CX = (w / 2 - View.OriginX) / View.ScaleX;
    frame.CY = (View.OriginY - h / 2) / View.ScaleY;
    return frame;
}

bool IsFiniteFrame(const TGridFrame& Frame) {
    return IsFiniteValue(Frame.R) && IsFiniteValue(Frame.CX) && IsFiniteValue(Frame.CY);
}

TIndexRange GridRange(Extended Centre, Extended R) {
    const Extended first = std::nearbyint(Centre - R);
    const Extended last = std::nearbyint(Centre + R);
    // Tested before clamping, or a range wholly beyond 64 bits would collapse onto one end index.
    if (first >= TwoTo63 || last < -TwoTo63) return {};
    return {HeldInRange(first), HeldInRange(last)};
}
