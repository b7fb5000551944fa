// The part of a line between two points of the picture's plane that whole pixels can hold.
#pragma once

#include "graph_view.h"

#include <optional>

struct TPixelSegment {
    TPixel From;
    TPixel To;
};

/// From-To in pixels: its ends as they are when both fit 64 bits. Otherwise the part of it whose
/// coordinates lie within +-2^62, far beyond any picture: an end inside stays where it is, an end
/// outside moves along the line to where the line leaves that square, rounded to whole pixels.
/// Nothing when no part lies inside or a coordinate is not finite.
std::optional<TPixelSegment> PixelSegment(const TScreenPoint& From, const TScreenPoint& To);
