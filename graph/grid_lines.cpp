// The lines of one family of the grid and its axis: the unit grid's where it is readable, else
// lines a step of 1, 2 or 5 times a power of ten apart across the pane.
#include "grid_family.h"

#include "faults.h"
#include "trigonometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Across its lines, the unit grid is readable from this many logical pixels on, while two of its
// lines are in view; the lines of a step lie at least the second figure apart, and so at most
// two and a half times as far.
constexpr Extended UnitSpacing = 12;
constexpr Extended StepSpacing = 20;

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

TGridLine LineBetween(const TGridScene& Scene, TWorldPoint From, TWorldPoint To) {
    const TScreenPoint from = Scene.Screen(From), to = Scene.Screen(To);
    return {From, To, PixelSegment(Scene.Request.View, {from, From}, {to, To})};
}

// Whether the segment passes through the Width x Height pane.
bool Crosses(const TPixelSegment& Line, int Width, int Height) {
    Extended enter = 0, leave = 1;
    const Extended from[2] = {Extended(Line.From.X), Extended(Line.From.Y)};
    const Extended delta[2] = {Extended(Line.To.X) - from[0], Extended(Line.To.Y) - from[1]};
    const Extended high[2] = {Extended(Width - 1), Extended(Height - 1)};
    for (int axis : {0, 1}) {
        if (delta[axis] == 0) {
            if (from[axis] < 0 || from[axis] > high[axis]) return false;
            continue;
        }
        Extended a = (0 - from[axis]) / delta[axis], b = (high[axis] - from[axis]) / delta[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    return enter <= leave;
}

// Whether at least two of the lines pass through the pane: one alone, an axis most often, tells
// no distance.
bool TwoInPane(const TGridScene& Scene, const std::vector<TGridLine>& Lines) {
    return std::count_if(Lines.begin(), Lines.end(), [&](const TGridLine& line) {
               return line.Pixels &&
                      Crosses(*line.Pixels, Scene.Request.PaneWidth, Scene.Request.PaneHeight);
           }) >= 2;
}

// The unit grid: a line at every integer from round(C - R) to round(C + R) across the frame,
// with the pixels of the plain loop. Lines that cannot reach the picture are skipped, runs of
// indices that map to the same segment are planned once, and at most the budget of distinct
// segments: more only occur with lines under a pixel apart in a turned view.
void PlanUnitLines(const TGridScene& Scene, TFamilyPlan& Plan) {
    const TGridFrame& f = Scene.Frame;
    const bool columns = Plan.Family == TGridFamily::Columns;
    const Extended low = columns ? f.CY - f.R : f.CX - f.R;
    const Extended high = columns ? f.CY + f.R : f.CX + f.R;
    const auto segmentAt = [&](int64_t i) {
        const TWorldPoint from = OnLine(Plan.Family, Extended(i), low);
        const TWorldPoint to = OnLine(Plan.Family, Extended(i), high);
        const TScreenPoint start = Scene.Screen(from), end = Scene.Screen(to);
        return Segment{start, end, PixelSegment(Scene.Request.View, {start, from}, {end, to})};
    };
    Plan.LabelRange = GridRange(columns ? f.CX : f.CY, f.R);
    const TIndexRange visible = VisibleSegments(Plan.LabelRange, Scene.Request.PictureWidth,
                                                Scene.Request.PictureHeight, segmentAt);
    ForEachDistinct(visible, Scene.Budget, segmentAt, [&](int64_t first, const Segment& line) {
        Plan.Lines.Lines.push_back({OnLine(Plan.Family, Extended(first), low),
                                    OnLine(Plan.Family, Extended(first), high), line.Drawn});
        Plan.Indices.push_back(first);
    });
    Plan.Axis = LineBetween(Scene, OnLine(Plan.Family, 0, high), OnLine(Plan.Family, 0, low));
}

// The indices of the multiples of Step within [Low, High] that fit 64 bits, at most Budget.
TIndexRange StepIndices(Extended Low, Extended High, Extended Step, uint64_t Budget) {
    const Extended first = std::max(std::ceil(Low / Step), -(TwoTo63 - 1));
    const Extended last = std::min(std::floor(High / Step), TwoTo63 - 1);
    if (!(first <= last)) return {};
    const TIndexRange range{int64_t(first), int64_t(last)};
    if (range.Count() <= Budget) return range;
    return {range.First, int64_t(range.First + int64_t(Budget) - 1)};
}

// Lines a step apart across the world that the pane shows; the box's room around it keeps the
// lines' ends off the pane.
void PlanStepLines(const TGridScene& Scene, TGridStep Step, TFamilyPlan& Plan) {
    const TWorldBox& box = Scene.Box;
    const bool columns = Plan.Family == TGridFamily::Columns;
    const Extended low = columns ? box.MinY : box.MinX, high = columns ? box.MaxY : box.MaxX;
    Plan.Lines = {Step, false, {}};
    Plan.Axis = LineBetween(Scene, OnLine(Plan.Family, 0, high), OnLine(Plan.Family, 0, low));
    const Extended step = Step.Value();
    if (!IsFiniteValue(step) || !(step > 0)) return;
    Plan.LabelRange = StepIndices(columns ? box.MinX : box.MinY, columns ? box.MaxX : box.MaxY,
                                  step, Scene.Budget);
    for (__int128 i = Plan.LabelRange.First; i <= Plan.LabelRange.Last; ++i) {
        const Extended value = ValueOf(Plan.Lines, int64_t(i));
        Plan.Lines.Lines.push_back(
            LineBetween(Scene, OnLine(Plan.Family, value, low), OnLine(Plan.Family, value, high)));
        Plan.Indices.push_back(int64_t(i));
    }
}
} // namespace

int TGridScene::Pixels(int Logical) const {
    return int(std::lround(Logical * Request.PixelRatio));
}

namespace {
// An eighth of the extent, and at least a few units of the last place of the bounds, so that
// the ends of lines lie off the pane even where extended values no longer resolve its pixels.
Extended Room(Extended Low, Extended High) {
    const Extended last = std::max(std::fabs(Low), std::fabs(High)) * 0x1p-60L;
    return std::max((High - Low) / 8, last);
}
} // namespace

// The pane's corners through the inverse of the view: turning is its own inverse.
TWorldBox PaneWorldBox(const TView& View, int Width, int Height) {
    const Extended sine = FpuSin(View.Angle), cosine = FpuCos(View.Angle);
    const Extended far = std::numeric_limits<Extended>::infinity();
    TWorldBox box{far, -far, far, -far, false};
    for (const auto& [sx, sy] : {std::pair{0, 0}, {Width, 0}, {0, Height}, {Width, Height}}) {
        const Extended u = (sx - View.OriginX) / View.ScaleX;
        const Extended v = (sy - View.OriginY) / View.ScaleY;
        const Extended x = u * cosine + v * sine, y = u * sine - v * cosine;
        box = {std::min(box.MinX, x), std::max(box.MaxX, x), std::min(box.MinY, y),
               std::max(box.MaxY, y), false};
    }
    const Extended roomX = Room(box.MinX, box.MaxX), roomY = Room(box.MinY, box.MaxY);
    box = {box.MinX - roomX, box.MaxX + roomX, box.MinY - roomY, box.MaxY + roomY, true};
    for (Extended bound : {box.MinX, box.MaxX, box.MinY, box.MaxY})
        box.Finite = box.Finite && IsFiniteValue(bound);
    return box;
}

TFamilyPlan PlanFamily(const TGridScene& Scene, TGridFamily Family) {
    const Extended ratio = Scene.Request.PixelRatio;
    const Extended spacing = LineSpacing(Scene.Request.View, Family);
    // Where no step can be worked out, the unit grid's loops, which stay bounded anyway.
    const bool noStep = !Scene.Box.Finite || !(spacing > 0);
    if (spacing >= UnitSpacing * ratio || noStep) {
        TFamilyPlan unit{Family, {}, {}, {}, {}};
        PlanUnitLines(Scene, unit);
        if (noStep || TwoInPane(Scene, unit.Lines.Lines)) return unit;
    }
    TFamilyPlan stepped{Family, {}, {}, {}, {}};
    PlanStepLines(Scene, StepFor(spacing, StepSpacing * ratio), stepped);
    return stepped;
}
