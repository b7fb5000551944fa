#include "graph.h"

#include "canvas_text.h"
#include "segment_clip.h"

#include <algorithm>

namespace {
constexpr uint32_t GridGrey = 12632256;

// A segment's ends and what it paints, which for ends both beyond 64-bit pixels depends on more
// than their rounded places.
struct Segment {
    TScreenPoint From, To;
    std::optional<TPixelSegment> Drawn;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// The ends of a segment held within pixel coordinates, for asking where it lies.
struct Bounds {
    TPixel From, To;
};

void FillSpan(QImage& Image, int Y, int FromX, int ToX, QRgb Color) {
    QRgb* row = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    std::fill(row + FromX, row + ToX, Color);
}

// Segments that cannot touch a Width x Height picture are dropped. Both ends of a family's
// segments move the same way with the index, so each test holds on a prefix or a suffix.
TIndexRange VisibleSegments(TIndexRange Range, int Width, int Height, auto SegmentAt) {
    const auto boundsAt = [&](int64_t i) {
        const Segment s = SegmentAt(i);
        return Bounds{ClampedPixel(s.From), ClampedPixel(s.To)};
    };
    Range = DropWhere(Range, [&](int64_t i) {
        const Bounds s = boundsAt(i);
        return std::max(s.From.X, s.To.X) < 0;
    });
    Range = DropWhere(Range, [&](int64_t i) {
        const Bounds s = boundsAt(i);
        return std::min(s.From.X, s.To.X) >= Width;
    });
    Range = DropWhere(Range, [&](int64_t i) {
        const Bounds s = boundsAt(i);
        return std::max(s.From.Y, s.To.Y) < 0;
    });
    return DropWhere(Range, [&](int64_t i) {
        const Bounds s = boundsAt(i);
        return std::min(s.From.Y, s.To.Y) >= Height;
    });
}
} // namespace

void TGraph::DrawGrid() {
    MakePictureWritable();
    PaintBackground();
    const TGridFrame frame = GridFrameOf(View, paintBoxWidth_, paintBoxHeight_);
    // A view that flattens the world has no lines to count: the background alone.
    if (!IsFiniteFrame(frame)) return;
    // The grid borrows the pen.
    const uint32_t penColor = penColor_;
    penColor_ = GridGrey;
    DrawGridLines(frame);
    penColor_ = penColor;
    DrawAxes(frame);
    TCanvasText text(Bitmap, PixelRatio);
    DrawAxisNames(text);
    DrawTickLabels(text, frame);
}

// The rectangle (-1, -1)-(W + 1, H + 1) filled white; its outline, in the pen colour, shows only
// where the picture is larger than the pane.
void TGraph::PaintBackground() {
    const int width = std::min(paintBoxWidth_, Bitmap.width());
    const int height = std::min(paintBoxHeight_, Bitmap.height());
    for (int y = 0; y < height; ++y) FillSpan(Bitmap, y, 0, width, qRgb(255, 255, 255));
    const QRgb outline = RgbOfColor(penColor_);
    if (paintBoxWidth_ < Bitmap.width()) {
        const int lastRow = std::min(paintBoxHeight_, Bitmap.height() - 1);
        for (int y = 0; y <= lastRow; ++y) Bitmap.setPixel(paintBoxWidth_, y, outline);
    }
    if (paintBoxHeight_ < Bitmap.height()) {
        FillSpan(Bitmap, paintBoxHeight_, 0, std::min(paintBoxWidth_ + 1, Bitmap.width()), outline);
    }
}

void TGraph::DrawGridLines(const TGridFrame& Frame) {
    const Extended bottom = Frame.CY - Frame.R, top = Frame.CY + Frame.R;
    const auto columnBottom = [&](int64_t i) { return TWorldPoint{Extended(i), bottom}; };
    const auto columnTop = [&](int64_t i) { return TWorldPoint{Extended(i), top}; };
    DrawLineFamily(GridRange(Frame.CX, Frame.R), columnBottom, columnTop);
    const Extended left = Frame.CX - Frame.R, right = Frame.CX + Frame.R;
    const auto rowLeft = [&](int64_t j) { return TWorldPoint{left, Extended(j)}; };
    const auto rowRight = [&](int64_t j) { return TWorldPoint{right, Extended(j)}; };
    DrawLineFamily(GridRange(Frame.CY, Frame.R), rowLeft, rowRight);
}

void TGraph::DrawAxes(const TGridFrame& Frame) {
    WorldMoveTo(0, Frame.CY + Frame.R);
    WorldLineTo(0, Frame.CY - Frame.R);
    WorldMoveTo(Frame.CX + Frame.R, 0);
    WorldLineTo(Frame.CX - Frame.R, 0);
}

// A family of lines at least a pixel apart has fewer lines than this on the pane: its index
// range holds at most 2 R + 2 integers, and R is at most (W + H) / |scale|.
uint64_t TGraph::FamilyBudget() const {
    const int width = std::max(paintBoxWidth_, Bitmap.width());
    const int height = std::max(paintBoxHeight_, Bitmap.height());
    return 2 * uint64_t(width + height) + 64;
}

// Draws the line from Start(i) to End(i) for every i of Range in increasing order, with the
// pixels of the plain loop. Lines that cannot reach the picture are skipped, runs of indices that
// map to the same segment are drawn once, and at most FamilyBudget() distinct segments are drawn:
// more only occur with lines under a pixel apart in a turned view.
template <class StartAt, class EndAt>
void TGraph::DrawLineFamily(TIndexRange Range, StartAt Start, EndAt End) {
    const auto segmentAt = [&](int64_t i) {
        const TWorldPoint from = Start(i);
        const TWorldPoint to = End(i);
        const TScreenPoint start = WorldToScreen(from.X, from.Y);
        const TScreenPoint end = WorldToScreen(to.X, to.Y);
        return Segment{start, end, PixelSegment(View, {start, from}, {end, to})};
    };
    const TIndexRange visible = VisibleSegments(Range, Bitmap.width(), Bitmap.height(), segmentAt);
    ForEachDistinct(visible, FamilyBudget(), segmentAt,
                    [&](const Segment& line) { DrawSegment(line.Drawn); });
    if (!Range.Empty()) {
        const TWorldPoint last = End(Range.Last);
        WorldMoveTo(last.X, last.Y);
    }
}
