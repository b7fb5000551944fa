#include "far_line.h"

#include "faults.h"
#include "trigonometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// 113 bits: a product of two extended values is off by a relative 2^-113 at most.
using Wide = __float128;

constexpr Wide Reach = 0x1p62;  // where the segment's far end lies along the major axis
constexpr Wide Lead = 0x1p48;   // how far before the picture its start lies
constexpr Wide Across = 0x1p61; // a line this far off the picture's corner misses it
constexpr Wide Lean = 0x1p-12;  // see PixelSegmentAcross

Wide Magnitude(Wide Value) {
    return Value < 0 ? -Value : Value;
}

// 2^Exponent, for exponents within the extended range, which __float128 shares.
Wide PowerOfTwo(int Exponent) {
    return Wide(std::ldexp(1.0L, Exponent));
}

// Value * 2^Exponent in two steps, so that each power of two lies within range.
Wide Scaled(Wide Value, int Exponent) {
    return Value * PowerOfTwo(Exponent / 2) * PowerOfTwo(Exponent - Exponent / 2);
}

// Halves to even, as the extended mapping rounds; |Value| < 2^63.
int64_t Rounded(Wide Value) {
    const int64_t whole = int64_t(Value);
    const Wide rest = Value - Wide(whole);
    if (rest > Wide(0.5) || (rest == Wide(0.5) && (whole & 1))) return whole + 1;
    if (rest < Wide(-0.5) || (rest == Wide(-0.5) && (whole & 1))) return whole - 1;
    return whole;
}

bool IsFiniteLine(const TView& View, TWorldPoint From, TWorldPoint To) {
    for (Extended value : {View.OriginX, View.OriginY, View.ScaleX, View.ScaleY, View.Angle, From.X,
                           From.Y, To.X, To.Y})
        if (!IsFiniteValue(value)) return false;
    return true;
}

// The exponent by which the world points are scaled down so that their turned and stretched
// coordinates stay below 2^4100, and so every product of two below 2^8200.
int Shrink(const TView& View, TWorldPoint From, TWorldPoint To) {
    const Extended reach =
        std::max({std::fabs(From.X), std::fabs(From.Y), std::fabs(To.X), std::fabs(To.Y)});
    const Extended stretch = std::max({1.0L, std::fabs(View.ScaleX), std::fabs(View.ScaleY)});
    if (reach == 0) return 0;
    return std::max(0, std::ilogb(reach) + std::ilogb(stretch) + 4 - 4096);
}

// The line as the minor coordinate at each major one, both in pixels: Minor(major) =
// Lift + (major - OriginMajor) * Slope.
struct TMinorOfMajor {
    int Major;
    Wide Slope, Lift, OriginMajor;
    Wide StartMajor, EndMajor; // the ends of the segment along the major axis
    Wide At(Wide MajorValue) const { return Lift + (MajorValue - OriginMajor) * Slope; }
};

// From the ends relative to the view's origin, scaled by 2^-Shrink. The place across the line
// is the cross product of the ends over their distance along the major axis: for ends opposite
// each other it is exactly 0, however far they are.
TMinorOfMajor LineThrough(const TView& View, const TPlaneVector<Wide>& Start,
                          const TPlaneVector<Wide>& End, int Shrink) {
    const Wide start[2] = {Start.X, Start.Y};
    const Wide end[2] = {End.X, End.Y};
    const Wide origin[2] = {Wide(View.OriginX), Wide(View.OriginY)};
    const int major = Magnitude(End.X - Start.X) >= Magnitude(End.Y - Start.Y) ? 0 : 1;
    const int minor = 1 - major;
    const Wide run = end[major] - start[major];
    const Wide cross = start[minor] * end[major] - start[major] * end[minor];
    return {major,
            (end[minor] - start[minor]) / run,
            origin[minor] + Scaled(cross / run, Shrink),
            origin[major],
            Scaled(start[major], Shrink) + origin[major],
            Scaled(end[major], Shrink) + origin[major]};
}

// A segment of whole pixels from Lead before the picture to Reach beyond it along the major axis,
// from the pixel nearest the line there through the line's own point at major coordinate 0. That
// point leans towards the side the start was rounded to, by Lean times the rounding, so that a
// line through pixel corners keeps that side across the picture, as the line between two rounded
// points does; growing with the rounding, the lean keeps parallel lines' segments in order. On
// the picture the segment lies within 2^-12 pixels of the line: 2^-13 of lean, 2^-15 from
// rounding its far end and 2^-18 from its slope, which is within 2^-49 of the line's.
TPixelSegment PixelSegmentAcross(const TMinorOfMajor& Line) {
    const Wide direction = Line.EndMajor > Line.StartMajor ? 1 : -1;
    const Wide startMajor = -direction * Lead;
    const Wide startMinor = Wide(Rounded(Line.At(startMajor)));
    const Wide pivot = Line.At(0) + (startMinor - Line.At(startMajor)) * Lean;
    const Wide endMinor = startMinor + (pivot - startMinor) * ((Reach + Lead) / Lead);
    const int64_t from[2] = {int64_t(startMajor), int64_t(startMinor)};
    const int64_t to[2] = {int64_t(direction * Reach), Rounded(endMinor)};
    const int x = Line.Major, y = 1 - Line.Major;
    return {TPixel{from[x], from[y]}, TPixel{to[x], to[y]}};
}
} // namespace

std::optional<TPixelSegment> FarLineSegment(const TView& View, TWorldPoint From, TWorldPoint To) {
    if (!IsFiniteLine(View, From, To)) return {};
    const int shrink = Shrink(View, From, To);
    const Wide sine = FpuSin(View.Angle);
    const Wide cosine = FpuCos(View.Angle);
    const auto relative = [&](TWorldPoint P) {
        return TurnedAndStretched<Wide>(View, sine, cosine, std::ldexp(P.X, -shrink),
                                        std::ldexp(P.Y, -shrink));
    };
    const TPlaneVector<Wide> start = relative(From), end = relative(To);
    if (start.X == end.X && start.Y == end.Y) return {};
    const TMinorOfMajor line = LineThrough(View, start, end, shrink);
    // An end far only along the minor axis lies more than 2^62 pixels from the picture's rows or
    // columns wherever the line is within 2^62 of it along the major axis.
    const bool spansPicture = std::min(line.StartMajor, line.EndMajor) < -Reach &&
                              std::max(line.StartMajor, line.EndMajor) > Reach;
    if (!spansPicture || !(Magnitude(line.At(0)) <= Across)) return {};
    return PixelSegmentAcross(line);
}
