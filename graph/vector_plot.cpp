/*
 * Converts lines from world coordinates to fractional pixels and cuts them to a rectangle.
 * TVectorPlot remembers the last point, sends each line through Segment and appends what is left
 * to one path; a change of colour or TakeStrokes closes that path into a stroke. VectorSegment
 * makes the same cut for a lone line, with a mapping of its own.
 */
#include "vector_plot.h"

#include "faults.h"
#include "graph.h"
#include "segment_clip.h"

#include <algorithm>
#include <cmath>

namespace {
// Within this, extended arithmetic places a clipped end to a quarter of a pixel.
constexpr Extended Near = 4611686018427387904.0L; // 2^62

struct TPlanePoint {
    Extended X, Y;
};

bool IsNear(TPlanePoint Point) {
    return std::fabs(Point.X) <= Near && std::fabs(Point.Y) <= Near;
}

// The part of From-To within Clip (Liang and Barsky).
std::optional<QLineF> Clipped(TPlanePoint From, TPlanePoint To, const QRectF& Clip) {
    const Extended from[2] = {From.X, From.Y};
    const Extended delta[2] = {To.X - From.X, To.Y - From.Y};
    const Extended low[2] = {Clip.left(), Clip.top()};
    const Extended high[2] = {Clip.right(), Clip.bottom()};
    // Fractions of the way from From to To, at first the whole line. From x = -10 to 30 with the
    // left edge at -2, enter becomes 8 / 40 = 0.2.
    Extended enter = 0, leave = 1;
    for (int axis : {0, 1}) {
        // A line parallel to a pair of edges has nothing to divide by: it lies between them or
        // misses altogether.
        if (delta[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return {};
            continue;
        }
        Extended a = (low[axis] - from[axis]) / delta[axis];
        Extended b = (high[axis] - from[axis]) / delta[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    if (enter > leave) return {};
    const auto at = [&](Extended t) {
        return QPointF(double(from[0] + t * delta[0]), double(from[1] + t * delta[1]));
    };
    return QLineF(at(enter), at(leave));
}

std::optional<QLineF> Segment(const TView& View, TScreenMapping& Mapping, TWorldPoint From,
                              TWorldPoint To, const QRectF& Clip) {
    const TPlaneVector<Extended> from = Mapping.Unrounded(View, From.X, From.Y);
    const TPlaneVector<Extended> to = Mapping.Unrounded(View, To.X, To.Y);
    if (IsNear({from.X, from.Y}) && IsNear({to.X, to.Y}))
        return Clipped({from.X, from.Y}, {to.X, to.Y}, Clip);
    // Farther, as the picture draws it: its whole pixels are then the best known.
    const TScreenPoint start = Mapping.Map(View, From.X, From.Y);
    const TScreenPoint end = Mapping.Map(View, To.X, To.Y);
    const std::optional<TPixelSegment> pixels = PixelSegment(View, {start, From}, {end, To});
    if (!pixels) return {};
    return Clipped({Extended(pixels->From.X), Extended(pixels->From.Y)},
                   {Extended(pixels->To.X), Extended(pixels->To.Y)}, Clip);
}
} // namespace

std::optional<QLineF> VectorSegment(const TView& View, TWorldPoint From, TWorldPoint To,
                                    const QRectF& Clip) {
    TScreenMapping mapping;
    return Segment(View, mapping, From, To, Clip);
}

QRectF VectorClip(QSize Size) {
    // The margin keeps the round cap of a cut end outside the pane: a cut at -2 is painted at -1.5
    // and reaches to -1.
    return QRectF(QPointF(), QSizeF(Size)).adjusted(-2, -2, 2, 2);
}

TVectorPlot::TVectorPlot(const TView& View, QSize Size, uint32_t PenColor)
    : view_(View), clip_(VectorClip(Size)), color_(PenColor) {}

void TVectorPlot::CPoint(Extended X, Extended Y) {
    const TWorldPoint point{X, Y};
    if (!PenUp) {
        const std::optional<QLineF> line = Segment(view_, mapping_, pen_, point, clip_);
        if (line && line->p1() != line->p2()) {
            // An empty path gives (0, 0) as its position, hence the count first. Lines that meet
            // share one subpath and get a round join; after a clipped gap a new one starts.
            if (path_.elementCount() == 0 || path_.currentPosition() != line->p1())
                path_.moveTo(line->p1());
            path_.lineTo(line->p2());
        }
    }
    // The pen moves even when nothing of the line was visible.
    pen_ = point;
    PenUp = false;
}

void TVectorPlot::CColor(uint32_t Value) {
    if (Value == color_) return;
    // Finish reads color_, so it must run before the new colour is stored.
    Finish();
    color_ = Value;
}

void TVectorPlot::Finish() {
    if (path_.elementCount() == 0) return;
    strokes_.push_back({RgbOfColor(color_), path_});
    path_ = QPainterPath();
}

std::vector<TVectorStroke> TVectorPlot::TakeStrokes() {
    Finish();
    return std::exchange(strokes_, {});
}
