// The grid's labels: the axis names, the origin's "0" and the values of the lines along each
// axis, or along the pane's edge where the axis is out of view or too near the edge for them;
// thinned so that none is drawn over another.
#include "grid_family.h"

#include "canvas_text.h"
#include "faults.h"
#include "trigonometry.h"

#include <QFontMetrics>
#include <QMargins>

#include <algorithm>
#include <cmath>

namespace {
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// Logical pixels kept free between the pane's edge and what is placed along it, and around a
// label that is not one of the unit grid's along its axis.
constexpr int EdgeRoom = 2;
constexpr int LabelRoomX = 3, LabelRoomY = 1;

// One size of the labels' font, measured where they are drawn.
struct TLabelFont {
    TLabelFont(int Pixels, const QPaintDevice* Device)
        : Pixels(Pixels), Metrics(CanvasMetrics(CanvasFont(Pixels), Device)) {}
    int Width(const QString& Text) const { return Metrics.horizontalAdvance(Text); }
    int Height() const { return Metrics.height(); }

    int Pixels;
    QFontMetrics Metrics;
};

// A label on its way into the plan: its index along its axis and the room it keeps around it.
struct TCandidate {
    int64_t Index = 0;
    TGridLabel Label;
    QMargins Room;
};

enum class TEdge { None, Top, Bottom, Left, Right };

TGridLabel MakeLabel(const TLabelFont& Font, const QString& Text, QPoint TopLeft, QRgb Color,
                     bool EndsAtRight) {
    TGridLabel label;
    label.Text = Text;
    label.Box = QRect(TopLeft, QSize(Font.Width(Text), Font.Height()));
    label.Ascent = Font.Metrics.ascent();
    label.Ink = Font.Metrics.tightBoundingRect(Text).translated(TopLeft + QPoint(0, label.Ascent));
    label.PixelSize = Font.Pixels;
    label.Color = Color;
    label.EndsAtRight = EndsAtRight;
    return label;
}

// Whether text Width wide with its top-left corner at (X, Y) can ink the picture: a glyph's ink
// may stray beyond its box by up to the font's height.
bool MayReach(const TGridScene& Scene, const TLabelFont& Font, __int128 X, __int128 Y, int Width) {
    const int slack = Font.Height();
    return X - slack < Scene.Request.PictureWidth && X + Width + slack > 0 &&
           Y - slack < Scene.Request.PictureHeight && Y + Font.Height() + slack > 0;
}

bool InsidePane(const TGridScene& Scene, const QRect& Ink) {
    return QRect(0, 0, Scene.Request.PaneWidth, Scene.Request.PaneHeight).contains(Ink);
}

bool Whole(const TGridScene& Scene, const TCandidate& Label) {
    return InsidePane(Scene, Label.Label.Ink);
}

// The widest label of the unit grid, that of the most negative 64-bit integer.
int WidestIndex(const TLabelFont& Font) {
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, Font.Width(QString(QChar(c))));
    return Font.Width(QStringLiteral("-")) + 19 * digit;
}

// Drops the labels that cannot ink the picture. A label hangs left of its anchor and below it;
// anchors move monotonically with the index, so each test holds on a prefix or suffix.
TIndexRange VisibleLabels(const TGridScene& Scene, TIndexRange Range, const TLabelFont& Font,
                          auto AnchorAt) {
    const __int128 slack = Font.Height();
    const __int128 widest = WidestIndex(Font) + Scene.Pixels(1);
    const __int128 height = Font.Height();
    const int width = Scene.Request.PictureWidth, bottom = Scene.Request.PictureHeight;
    Range = DropWhere(Range, [&](int64_t i) { return AnchorAt(i).X + slack <= 0; });
    Range = DropWhere(Range, [&](int64_t i) { return AnchorAt(i).X - widest - slack >= width; });
    Range = DropWhere(Range, [&](int64_t i) { return AnchorAt(i).Y + height + slack <= 0; });
    return DropWhere(Range, [&](int64_t i) { return AnchorAt(i).Y - slack >= bottom; });
}

QString ValueText(const TGridScene& Scene, const TFamilyPlan& Plan, TLabelForm Form,
                  int64_t Index) {
    if (Plan.Lines.Unit) return QString::number(Index);
    return StepLabel(Index, Plan.Lines.Step, Form, Scene.Request.DecimalSeparator);
}

QMargins RoomOf(const TGridScene& Scene, bool Unit) {
    if (Unit) return {};
    const int x = Scene.Pixels(LabelRoomX), y = Scene.Pixels(LabelRoomY);
    return {x, y, x, y};
}

// The labels hanging left of and below where the lines meet the axis, 0 left out, that can ink
// the picture.
std::vector<TCandidate> AxisLabels(const TGridScene& Scene, const TFamilyPlan& Plan,
                                   const TLabelFont& Font, TLabelForm Form) {
    const bool unit = Plan.Lines.Unit;
    const auto anchorAt = [&](int64_t i) {
        return ClampedPixel(Scene.Screen(OnLine(Plan.Family, ValueOf(Plan.Lines, i), 0)));
    };
    const TIndexRange range =
        unit ? VisibleLabels(Scene, Plan.LabelRange, Font, anchorAt) : Plan.LabelRange;
    std::vector<TCandidate> labels;
    // More could only overlap into a smear.
    if (range.Count() > Scene.Budget) return labels;
    for (__int128 index = range.First; index <= range.Last; ++index) {
        if (index == 0) continue;
        const TPixel anchor = anchorAt(int64_t(index));
        const QString text = ValueText(Scene, Plan, Form, int64_t(index));
        const int width = Font.Width(text);
        const __int128 x = __int128(anchor.X) - width - Scene.Pixels(1);
        if (!MayReach(Scene, Font, x, anchor.Y, width)) continue;
        labels.push_back({int64_t(index),
                          MakeLabel(Font, text, QPoint(int(x), int(anchor.Y)), Black, true),
                          RoomOf(Scene, unit)});
    }
    return labels;
}

// The way a family's lines run on the picture, per world unit along them.
TPlaneVector<Extended> LineDirection(const TView& View, TGridFamily Family) {
    const Extended sine = FpuSin(View.Angle), cosine = FpuCos(View.Angle);
    if (Family == TGridFamily::Columns) return {sine * View.ScaleX, -cosine * View.ScaleY};
    return {cosine * View.ScaleX, sine * View.ScaleY};
}

TGridFamily Other(TGridFamily Family) {
    return Family == TGridFamily::Columns ? TGridFamily::Rows : TGridFamily::Columns;
}

// Whether labels move along the family's lines up and down rather than sideways.
bool RunsUpAndDown(const TView& View, TGridFamily Family) {
    const TPlaneVector<Extended> line = LineDirection(View, Family);
    return std::fabs(line.Y) >= std::fabs(line.X);
}

bool NearlyParallel(TPlaneVector<Extended> A, TPlaneVector<Extended> B) {
    const Extended cross = A.X * B.Y - A.Y * B.X;
    return std::fabs(cross) < std::hypot(A.X, A.Y) * std::hypot(B.X, B.Y) / 64;
}

// The edge that the family's labels go to: where their axis crosses the middle of the pane
// beyond it, or so near it that labels hanging from the axis would be cut. Labels of Height
// and at most Widest wide.
TEdge EdgeFor(const TGridScene& Scene, TGridFamily Family, int Height, int Widest) {
    const TView& view = Scene.Request.View;
    const TPlaneVector<Extended> axis = LineDirection(view, Other(Family));
    const TPlaneVector<Extended> origin = Scene.Unrounded({0, 0});
    const Extended width = Scene.Request.PaneWidth, height = Scene.Request.PaneHeight;
    const bool upAndDown = RunsUpAndDown(view, Family);
    // Sheared so far that the lines run nearly along the axis, they meet it far off the pane.
    if (NearlyParallel(LineDirection(view, Family), axis))
        return upAndDown ? TEdge::Bottom : TEdge::Left;
    if (upAndDown) {
        const Extended row = origin.Y + (width / 2 - origin.X) / axis.X * axis.Y;
        if (!IsFiniteValue(row)) return TEdge::None;
        if (row < 0) return TEdge::Top;
        return row + Height > height ? TEdge::Bottom : TEdge::None;
    }
    const Extended column = origin.X + (height / 2 - origin.Y) / axis.Y * axis.X;
    const Extended labelsEnd = column - Scene.Pixels(1);
    if (!IsFiniteValue(column)) return TEdge::None;
    if (labelsEnd - Widest < 0) return TEdge::Left;
    return labelsEnd > width ? TEdge::Right : TEdge::None;
}

int Widest(const std::vector<TCandidate>& Labels) {
    int widest = 0;
    for (const TCandidate& c : Labels) widest = std::max(widest, c.Label.Box.width());
    return widest;
}

// Where a label along Edge goes: hanging left of the point where its line meets the row or the
// column of the labels, in whole pixels; nothing when the line runs along it.
std::optional<QPoint> EdgePlace(const TGridScene& Scene, const TFamilyPlan& Plan, int64_t Index,
                                TEdge Edge, QSize Box, int Widest) {
    const TPlaneVector<Extended> line = LineDirection(Scene.Request.View, Plan.Family);
    const TPlaneVector<Extended> meet =
        Scene.Unrounded(OnLine(Plan.Family, ValueOf(Plan.Lines, Index), 0));
    const int room = Scene.Pixels(EdgeRoom), gap = Scene.Pixels(1);
    const int width = Scene.Request.PaneWidth, height = Scene.Request.PaneHeight;
    Extended x, y;
    if (Edge == TEdge::Top || Edge == TEdge::Bottom) {
        y = Edge == TEdge::Top ? room : height - room - Box.height();
        x = meet.X + (y - meet.Y) / line.Y * line.X;
    } else {
        x = Edge == TEdge::Left ? room + Widest + gap : width - room + gap;
        y = meet.Y + (x - meet.X) / line.X * line.Y;
    }
    // Beyond this the label is far off the pane.
    constexpr Extended Far = 1 << 30;
    if (!(std::fabs(x) < Far && std::fabs(y) < Far)) return {};
    return QPoint(int(std::nearbyint(x)) - Box.width() - gap, int(std::nearbyint(y)));
}

bool OriginInPane(const TGridScene& Scene) {
    const TPixel origin = ClampedPixel(Scene.Screen({0, 0}));
    return origin.X >= 0 && origin.X < Scene.Request.PaneWidth && origin.Y >= 0 &&
           origin.Y < Scene.Request.PaneHeight;
}

// The labels of every line of the family along Edge, 0 too unless the origin shows its own, in the
// colour of the axis' name, where the pane shows them whole.
std::vector<TCandidate> EdgeLabels(const TGridScene& Scene, const TFamilyPlan& Plan,
                                   const TLabelFont& Font, TEdge Edge, TLabelForm Form) {
    std::vector<int64_t> indices;
    std::vector<QString> texts;
    int widest = 0;
    for (int64_t index : Plan.Indices) {
        if (index == 0 && OriginInPane(Scene)) continue;
        indices.push_back(index);
        texts.push_back(ValueText(Scene, Plan, Form, index));
        widest = std::max(widest, Font.Width(texts.back()));
    }
    const QRgb color = Plan.Family == TGridFamily::Columns ? Blue : Green;
    std::vector<TCandidate> labels;
    for (size_t k = 0; k < texts.size(); ++k) {
        const QSize box(Font.Width(texts[k]), Font.Height());
        const std::optional<QPoint> place = EdgePlace(Scene, Plan, indices[k], Edge, box, widest);
        if (!place) continue;
        const TCandidate label{indices[k], MakeLabel(Font, texts[k], *place, color, true),
                               RoomOf(Scene, false)};
        if (Whole(Scene, label)) labels.push_back(label);
    }
    return labels;
}

bool Conflict(const TCandidate& A, const TCandidate& B) {
    return A.Label.Ink.marginsAdded(A.Room).intersects(B.Label.Ink.marginsAdded(B.Room));
}

// 1, 2, 5, 10, 20, 50, ...
__int128 NextEvery(__int128 Every) {
    __int128 power = 1;
    while (power * 10 <= Every) power *= 10;
    return Every == power * 2 ? power * 5 : Every * 2;
}

// The labels at every index that is a multiple of the smallest of 1, 2, 5, 10, 20, ... for which
// no label overlaps its neighbour along the axis.
std::vector<TCandidate> Thinned(const std::vector<TCandidate>& Labels) {
    for (__int128 every = 1;; every = NextEvery(every)) {
        std::vector<TCandidate> kept;
        for (const TCandidate& c : Labels)
            if (c.Index % every == 0) kept.push_back(c);
        bool overlap = false;
        for (size_t k = 1; k < kept.size() && !overlap; ++k)
            overlap = Conflict(kept[k - 1], kept[k]);
        if (!overlap) return kept;
    }
}

std::vector<TCandidate> FamilyLabels(const TGridScene& Scene, const TFamilyPlan& Plan) {
    const TLabelFont font(CanvasPixels(10, Scene.Request.PixelRatio), Scene.Request.Device);
    const TIndexRange range = Plan.LabelRange;
    const TLabelForm form = range.Empty() ? TLabelForm::Decimal
                                          : LabelFormFor(range.First, range.Last, Plan.Lines.Step);
    std::vector<TCandidate> onAxis = AxisLabels(Scene, Plan, font, form);
    const TEdge edge = EdgeFor(Scene, Plan.Family, font.Height(), Widest(onAxis));
    if (edge != TEdge::None) return Thinned(EdgeLabels(Scene, Plan, font, edge, form));
    // The unit grid's as they always were, the others only where the pane shows them whole.
    if (!Plan.Lines.Unit)
        std::erase_if(onAxis, [&](const TCandidate& c) { return !Whole(Scene, c); });
    return Thinned(onAxis);
}

__int128 Clamped(__int128 Value, __int128 Low, __int128 High) {
    return std::max(Low, std::min(Value, std::max(Low, High)));
}

// A name placed with its top-left corner at (X, Y): as it always was on the unit grid, else
// moved into the pane where it would be cut.
std::optional<TCandidate> Name(const TGridScene& Scene, const TLabelFont& Font, bool Unit,
                               const QString& Text, QRgb Color, __int128 X, __int128 Y) {
    if (!Unit) {
        const QRect ink = Font.Metrics.tightBoundingRect(Text).translated(0, Font.Metrics.ascent());
        const int room = Scene.Pixels(EdgeRoom);
        X = Clamped(X, room - ink.left(), Scene.Request.PaneWidth - room - 1 - ink.right());
        Y = Clamped(Y, room - ink.top(), Scene.Request.PaneHeight - room - 1 - ink.bottom());
    }
    if (!MayReach(Scene, Font, X, Y, Font.Width(Text))) return {};
    return TCandidate{0, MakeLabel(Font, Text, QPoint(int(X), int(Y)), Color, false),
                      RoomOf(Scene, Unit)};
}

// "X" and "Y" centred on their anchors by the width of "X" and the height of "Y", then the
// origin's "0" below and left of the origin; on a grid of steps, the names' anchors lie as far
// from the axes in steps as on the unit grid in units.
std::vector<std::optional<TCandidate>>
NameLabels(const TGridScene& Scene, const TFamilyPlan& Columns, const TFamilyPlan& Rows) {
    const bool unit = Columns.Lines.Unit && Rows.Lines.Unit;
    const Extended sx = Columns.Lines.Unit ? 1 : Columns.Lines.Step.Value();
    const Extended sy = Rows.Lines.Unit ? 1 : Rows.Lines.Step.Value();
    const TLabelFont font(CanvasPixels(12, Scene.Request.PixelRatio), Scene.Request.Device);
    const int widthX = font.Width(QStringLiteral("X")), heightY = font.Height();
    const auto centred = [&](const QString& text, QRgb color, TWorldPoint at) {
        const TPixel anchor = ClampedPixel(Scene.Screen(at));
        return Name(Scene, font, unit, text, color, __int128(anchor.X) - widthX / 2,
                    __int128(anchor.Y) - heightY / 2);
    };
    const TPixel origin = ClampedPixel(Scene.Screen({0, 0}));
    std::optional<TCandidate> zero =
        Name(Scene, font, true, QStringLiteral("0"), Red, __int128(origin.X) - widthX, origin.Y);
    if (zero && !unit && !InsidePane(Scene, zero->Label.Ink)) zero.reset();
    return {centred(QStringLiteral("X"), Blue, {1.5L * sx, 0.2L * sy}),
            centred(QStringLiteral("Y"), Green, {0.2L * sx, 1.5L * sy}), zero};
}

bool ConflictsWithAny(const TCandidate& Label, const std::vector<const TCandidate*>& Taken) {
    return std::any_of(Taken.begin(), Taken.end(),
                       [&](const TCandidate* taken) { return Conflict(Label, *taken); });
}
} // namespace

// Labels are taken in order of importance, each only where it overlaps none taken before: the
// origin's "0", the names, then the values along x and along y. They are drawn in the order of
// old: the names, "0", the values along x, along y.
std::vector<TGridLabel> PlanLabels(const TGridScene& Scene, const TFamilyPlan& Columns,
                                   const TFamilyPlan& Rows) {
    const std::vector<std::optional<TCandidate>> names = NameLabels(Scene, Columns, Rows);
    const std::vector<TCandidate> values[2] = {FamilyLabels(Scene, Columns),
                                               FamilyLabels(Scene, Rows)};
    std::vector<const TCandidate*> taken;
    const auto take = [&](const TCandidate& c) {
        if (!ConflictsWithAny(c, taken)) taken.push_back(&c);
    };
    for (size_t k : {2, 0, 1})
        if (names[k]) take(*names[k]);
    for (const std::vector<TCandidate>& family : values)
        for (const TCandidate& c : family) take(c);
    std::vector<TGridLabel> labels;
    const auto add = [&](const TCandidate& c) {
        if (std::find(taken.begin(), taken.end(), &c) != taken.end()) labels.push_back(c.Label);
    };
    for (const std::optional<TCandidate>& name : names)
        if (name) add(*name);
    for (const std::vector<TCandidate>& family : values)
        for (const TCandidate& c : family) add(c);
    return labels;
}
