// The part of a line between two points of the picture's plane that whole pixels can hold.
#pragma once

#include "graph_view.h"

#include <optional>

struct TPixelSegment {
    TPixel From;
    TPixel To;
    friend bool operator==(const TPixelSegment&, const TPixelSegment&) = default;
};

/// From-To in pixels: its ends as they are when both fit 64 bits. Otherwise the part of it whose
/// coordinates lie within +-2^62, far beyond any picture: an end inside stays where it is, an end
/// outside moves along the line to where the line leaves that square, rounded to whole pixels.
/// Nothing when no part lies inside or a coordinate is not finite.
std::optional<TPixelSegment> PixelSegment(const TScreenPoint& From, const TScreenPoint& To);

/// A point of the picture's plane and the world point that the view mapped there, referred to
/// where they are kept.
struct TMappedPoint {
    const TScreenPoint& Screen;
    const TWorldPoint& World;
};

/// PixelSegment(View, From, To) where an end does not fit 64 bits.
std::optional<TPixelSegment> PixelSegmentBeyond(const TView& View, const TMappedPoint& From,
                                                const TMappedPoint& To);

/// PixelSegment of two points that View mapped from the world, except that when neither end fits
/// 64 bits the line is placed from the world points themselves (FarLineSegment): the rounded far
/// ends no longer tell where it crosses the picture. Inline, as every plotted point passes here.
inline std::optional<TPixelSegment> PixelSegment(const TView& View, const TMappedPoint& From,
                                                 const TMappedPoint& To) {
    const std::optional<TPixel> from = PixelOf(From.Screen);
    const std::optional<TPixel> to = PixelOf(To.Screen);
    if (from && to) return TPixelSegment{*from, *to};
    return PixelSegmentBeyond(View, From, To);
}
