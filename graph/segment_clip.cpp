#include "segment_clip.h"

#include "far_line.h"
#include "faults.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr Extended Reach = 4611686018427387904.0L; // 2^62

// The line Start + t * Delta for t in [0, 1], x first, in coordinates scaled by 2^-Exponent.
struct TScaledLine {
    Extended Start[2], Delta[2], End[2];
    int Exponent;
};

// One end of the part inside: at t = T, on the side Side of the square along Axis when the
// square cut the line there, or at an end of the line when Axis is -1.
struct TCut {
    Extended T;
    int Axis = -1;
    Extended Side = 0;
};

// The larger of the two magnitudes, as a value.
Extended Magnitude(const TScreenPoint& Point) {
    return std::ldexp(std::max(std::fabs(Point.X), std::fabs(Point.Y)), Point.Exponent);
}

TScaledLine LineBetween(const TScreenPoint& Start, const TScreenPoint& End) {
    const int exponent = std::max(Start.Exponent, End.Exponent);
    TScaledLine line{
        {std::ldexp(Start.X, Start.Exponent - exponent),
         std::ldexp(Start.Y, Start.Exponent - exponent)},
        {},
        {std::ldexp(End.X, End.Exponent - exponent), std::ldexp(End.Y, End.Exponent - exponent)},
        exponent};
    for (int axis : {0, 1}) line.Delta[axis] = line.End[axis] - line.Start[axis];
    return line;
}

// Narrows the part between Enter and Leave to where the line lies within [-Bound, Bound] along
// Axis; false when nothing is left.
bool Narrow(const TScaledLine& Line, int Axis, Extended Bound, TCut& Enter, TCut& Leave) {
    const Extended start = Line.Start[Axis];
    const Extended delta = Line.Delta[Axis];
    if (delta == 0) return -Bound <= start && start <= Bound;
    const Extended nearSide = delta > 0 ? -Bound : Bound;
    const Extended enter = (nearSide - start) / delta;
    const Extended leave = (-nearSide - start) / delta;
    if (enter > Enter.T) Enter = {enter, Axis, nearSide};
    if (leave < Leave.T) Leave = {leave, Axis, -nearSide};
    return Enter.T <= Leave.T;
}

// The coordinate along Axis at Cut: the side itself where the square cut the line, so that a
// line far longer than the extended precision can resolve still keeps its place across.
Extended CoordinateAt(const TScaledLine& Line, const TCut& Cut, int Axis, Extended Bound) {
    if (Cut.Axis == Axis) return Cut.Side;
    if (Cut.Axis < 0) return Cut.T == 0 ? Line.Start[Axis] : Line.End[Axis];
    return std::clamp(Line.Start[Axis] + Cut.T * Line.Delta[Axis], -Bound, Bound);
}

TPixel PixelAt(const TScaledLine& Line, const TCut& Cut, Extended Bound) {
    const auto pixel = [&](int axis) {
        return int64_t(
            std::nearbyint(std::ldexp(CoordinateAt(Line, Cut, axis, Bound), Line.Exponent)));
    };
    return {pixel(0), pixel(1)};
}

// The part inside the square, worked out from Start: the arithmetic keeps the coordinates near
// Start exact, and the direction to End to a relative 2^-63.
std::optional<TPixelSegment> ClipFrom(const TScreenPoint& Start, const TScreenPoint& End) {
    const TScaledLine line = LineBetween(Start, End);
    for (int axis : {0, 1}) {
        if (!IsFiniteValue(line.Start[axis]) || !IsFiniteValue(line.Delta[axis])) return {};
    }
    const Extended bound = std::ldexp(Reach, -line.Exponent);
    TCut enter{0}, leave{1};
    if (!Narrow(line, 0, bound, enter, leave) || !Narrow(line, 1, bound, enter, leave)) return {};
    return TPixelSegment{PixelAt(line, enter, bound), PixelAt(line, leave, bound)};
}
} // namespace

std::optional<TPixelSegment> PixelSegment(const TScreenPoint& From, const TScreenPoint& To) {
    const std::optional<TPixel> from = PixelOf(From);
    const std::optional<TPixel> to = PixelOf(To);
    if (from && to) return TPixelSegment{*from, *to};
    // Worked out from the end nearer the picture, then turned back.
    if (!(Magnitude(To) < Magnitude(From))) return ClipFrom(From, To);
    std::optional<TPixelSegment> part = ClipFrom(To, From);
    if (part) std::swap(part->From, part->To);
    return part;
}

std::optional<TPixelSegment> PixelSegmentBeyond(const TView& View, const TMappedPoint& From,
                                                const TMappedPoint& To) {
    if (!PixelOf(From.Screen) && !PixelOf(To.Screen))
        return FarLineSegment(View, From.World, To.World);
    return PixelSegment(From.Screen, To.Screen);
}
