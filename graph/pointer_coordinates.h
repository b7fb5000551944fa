// Where the pointer is in the world: the inverse of the view, and the coordinates written with
// as many digits as one pixel tells apart.
#pragma once

#include "graph_view.h"

#include <string>
#include <string_view>

/// The world point that View maps to the position (X, Y) of the picture's plane, before the
/// mapping rounds to whole pixels. Not finite when a scale is 0, which has no inverse.
TWorldPoint ScreenToWorld(const TView& View, Extended X, Extended Y);

/// How far world x and y move at most for one pixel's step across or down the picture.
TWorldPoint PixelResolution(const TView& View);

/// Value in the result bar's number format, rounded to the decimal place that Resolution
/// resolves: tenths for a resolution from 0.1 up to 1, units from 1 up to 10, and so on; at most
/// 15 significant digits.
std::string CoordinateText(Extended Value, Extended Resolution, std::string_view DecimalSeparator);

/// "x = ..., y = ..." for the pointer at (X, Y) over a picture drawn through View; empty when
/// the view has no inverse.
std::string PointerCoordinates(const TView& View, Extended X, Extended Y,
                               std::string_view DecimalSeparator);
