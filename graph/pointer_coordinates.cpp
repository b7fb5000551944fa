#include "pointer_coordinates.h"

#include "compiling.h"
#include "faults.h"
#include "trigonometry.h"

#include <algorithm>
#include <cmath>

namespace {
// The result bar's number of digits.
constexpr int MostDigits = 15;

int DecimalExponent(Extended Magnitude) {
    return int(std::floor(std::log10(Magnitude)));
}
} // namespace

// The turn of the mapping is its own inverse: (u, v) = (x c + y s, x s - y c) gives back
// x = u c + v s and y = u s - v c.
TWorldPoint ScreenToWorld(const TView& View, Extended X, Extended Y) {
    const Extended sine = FpuSin(View.Angle), cosine = FpuCos(View.Angle);
    const Extended u = (X - View.OriginX) / View.ScaleX;
    const Extended v = (Y - View.OriginY) / View.ScaleY;
    return {u * cosine + v * sine, u * sine - v * cosine};
}

// A step across changes (x, y) by (c, s) / ScaleX, a step down by (s, -c) / ScaleY.
TWorldPoint PixelResolution(const TView& View) {
    const Extended sine = std::fabs(FpuSin(View.Angle)), cosine = std::fabs(FpuCos(View.Angle));
    const Extended across = 1 / std::fabs(View.ScaleX), down = 1 / std::fabs(View.ScaleY);
    return {std::max(cosine * across, sine * down), std::max(sine * across, cosine * down)};
}

// Rounded to the resolution's decimal place, the value shows no more digits in the result bar's
// format than that place.
std::string CoordinateText(Extended Value, Extended Resolution, std::string_view DecimalSeparator) {
    if (!IsFiniteValue(Value) || !(Resolution > 0) || !IsFiniteValue(Resolution) || Value == 0)
        return FormatValue(Value, MostDigits, DecimalSeparator);
    const int place = DecimalExponent(Resolution);
    if (DecimalExponent(std::fabs(Value)) - place + 1 > MostDigits)
        return FormatValue(Value, MostDigits, DecimalSeparator);
    const Extended unit = std::pow(Extended(10), Extended(place));
    return FormatValue(std::nearbyint(Value / unit) * unit, MostDigits, DecimalSeparator);
}

std::string PointerCoordinates(const TView& View, Extended X, Extended Y,
                               std::string_view DecimalSeparator) {
    const TWorldPoint world = ScreenToWorld(View, X, Y);
    if (!IsFiniteValue(world.X) || !IsFiniteValue(world.Y)) return {};
    const TWorldPoint resolution = PixelResolution(View);
    return "x = " + CoordinateText(world.X, resolution.X, DecimalSeparator) +
           ", y = " + CoordinateText(world.Y, resolution.Y, DecimalSeparator);
}
