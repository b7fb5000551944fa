#include "line_raster.h"

#include <algorithm>

namespace {
using Wide = __int128;
using UWide = unsigned __int128;

// The line as seen along its major axis: pixel k (0 <= k < Steps) lies at major coordinate
// Major0 + MajorSign * k and minor coordinate Minor0 + MinorSign * q(k), where
// q(k) = floor((k * Rise + Steps / 2) / Steps). Steps and Rise fit 64 bits, so every product
// below fits 128.
struct MajorLine {
    Wide Major0, Minor0;
    int MajorSign, MinorSign;
    UWide Steps, Rise, Half;
};

// Inclusive range of steps; empty when First > Last.
struct StepRange {
    Wide First, Last;
};

Wide Magnitude(Wide D) {
    return D < 0 ? -D : D;
}

MajorLine MakeMajorLine(Wide Major0, Wide DMajor, Wide Minor0, Wide DMinor) {
    MajorLine line;
    line.Major0 = Major0;
    line.Minor0 = Minor0;
    line.MajorSign = DMajor < 0 ? -1 : 1;
    line.MinorSign = DMinor < 0 ? -1 : 1;
    line.Steps = Magnitude(DMajor);
    line.Rise = Magnitude(DMinor);
    line.Half = line.Steps / 2;
    return line;
}

// Steps k whose coordinate Start + Sign * Offset(k) lies in [0, Limit), as a range of offsets.
StepRange OffsetsInside(Wide Start, int Sign, Wide Limit) {
    if (Sign > 0) return {-Start, Limit - 1 - Start};
    return {Start - (Limit - 1), Start};
}

// The steps whose major coordinate lies in [0, Limit).
StepRange MajorClip(const MajorLine& L, Wide Limit) {
    const StepRange r = OffsetsInside(L.Major0, L.MajorSign, Limit);
    return {std::max<Wide>(r.First, 0), std::min<Wide>(r.Last, Wide(L.Steps) - 1)};
}

// The steps whose minor coordinate lies in [0, Limit); q(k) is non-decreasing in k.
StepRange MinorClip(const MajorLine& L, Wide Limit) {
    const StepRange q = OffsetsInside(L.Minor0, L.MinorSign, Limit);
    StepRange k{0, Wide(L.Steps) - 1};
    if (q.First > Wide(L.Rise) || q.Last < 0 || q.First > q.Last) return {1, 0};
    if (q.First > 0) {
        // Smallest k with k * Rise + Half >= q.First * Steps.
        const UWide need = UWide(q.First) * L.Steps - L.Half;
        k.First = Wide((need + L.Rise - 1) / L.Rise);
    }
    if (q.Last < Wide(L.Rise)) {
        // Largest k with k * Rise + Half < (q.Last + 1) * Steps.
        k.Last = Wide((UWide(q.Last + 1) * L.Steps - L.Half - 1) / L.Rise);
    }
    return k;
}

// Writes Count pixels from First on, stepping along the major axis and, whenever the remainder
// of q's division passes Steps, once along the minor axis.
template <class Unsigned>
void Walk(QRgb* First, qsizetype Count, qsizetype MajorStep, qsizetype MinorStep,
          Unsigned Remainder, Unsigned Rise, Unsigned Steps, QRgb Color) {
    QRgb* pixel = First;
    for (qsizetype i = 0; i < Count; ++i) {
        *pixel = Color;
        pixel += MajorStep;
        Remainder += Rise;
        if (Remainder >= Steps) {
            Remainder -= Steps;
            pixel += MinorStep;
        }
    }
}

template <bool XMajor> void Rasterise(QImage& Image, const MajorLine& L, QRgb Color) {
    const Wide majorLimit = XMajor ? Image.width() : Image.height();
    const Wide minorLimit = XMajor ? Image.height() : Image.width();
    const StepRange a = MajorClip(L, majorLimit);
    const StepRange b = MinorClip(L, minorLimit);
    const Wide first = std::max(a.First, b.First);
    const Wide last = std::min(a.Last, b.Last);
    if (first > last) return;

    const UWide numerator = UWide(first) * L.Rise + L.Half;
    const Wide q = Wide(numerator / L.Steps);
    const UWide remainder = numerator % L.Steps;
    const int major = int(L.Major0 + L.MajorSign * first);
    const int minor = int(L.Minor0 + L.MinorSign * q);
    const qsizetype stride = Image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const start = reinterpret_cast<QRgb*>(Image.bits()) +
                        (XMajor ? minor * stride + major : major * stride + minor);
    const qsizetype majorStep = XMajor ? L.MajorSign : L.MajorSign * stride;
    const qsizetype minorStep = XMajor ? L.MinorSign * stride : L.MinorSign;
    const qsizetype count = qsizetype(last - first + 1);
    // Remainders below 2^62 leave room to add Rise in 64 bits.
    if (L.Steps < (UWide(1) << 62)) {
        Walk<uint64_t>(start, count, majorStep, minorStep, uint64_t(remainder), uint64_t(L.Rise),
                       uint64_t(L.Steps), Color);
    } else {
        Walk<UWide>(start, count, majorStep, minorStep, remainder, L.Rise, L.Steps, Color);
    }
}
} // namespace

void DrawLineWithoutEnd(QImage& Image, TPixel From, TPixel To, QRgb Color) {
    if (Image.isNull()) return;
    const Wide dx = Wide(To.X) - From.X;
    const Wide dy = Wide(To.Y) - From.Y;
    if (Magnitude(dx) >= Magnitude(dy)) {
        if (dx != 0) Rasterise<true>(Image, MakeMajorLine(From.X, dx, From.Y, dy), Color);
    } else {
        Rasterise<false>(Image, MakeMajorLine(From.Y, dy, From.X, dx), Color);
    }
}
