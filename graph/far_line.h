// A line between two world points that both map beyond 64-bit pixels, placed on the picture from
// the world points themselves.
#pragma once

#include "segment_clip.h"

#include <optional>

/// The line from From to To through View, when both map beyond 64-bit pixels, as a segment of
/// whole pixels that paints on any picture (whose pixels lie within [0, 2^31)) the line's own
/// pixels: along its minor axis, each the one nearest the line. The line is worked out in 113-bit
/// precision from the world points, to within some 2^-10 pixels for ends 2^100 pixels away and in
/// proportion to their distance beyond. The segment's ends lie far off every picture, on the
/// sides of From and of To. Nothing when the line misses every picture, or a point or the view
/// is not finite.
std::optional<TPixelSegment> FarLineSegment(const TView& View, TWorldPoint From, TWorldPoint To);
