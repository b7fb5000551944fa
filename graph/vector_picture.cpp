/*
 * Turns a grid plan into clipped paths and paints the finished picture. VectorGrid fills in the
 * size, axis colour, grid, axes and labels and leaves Strokes empty. PaintVectorPicture then lays
 * the parts down from back to front: white ground, grid, axes, labels, strokes.
 */
#include "vector_picture.h"

#include "canvas_text.h"
#include "graph.h"
#include "vector_plot.h"

#include <QPainter>

namespace {

void AddLines(QPainterPath& Path, const std::vector<TGridLine>& Lines, const TView& View,
              const QRectF& Clip) {
    for (const TGridLine& line : Lines) {
        const std::optional<QLineF> part = VectorSegment(View, line.From, line.To, Clip);
        if (!part) continue;
        Path.moveTo(part->p1());
        Path.lineTo(part->p2());
    }
}

void Stroke(QPainter& Painter, const QPainterPath& Path, QRgb Color) {
    Painter.strokePath(Path,
                       QPen(QColor::fromRgb(Color), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Outlines that scale smoothly: antialiased, and not hinted to whole pixels.
QFont VectorFont(int Pixels) {
    QFont font = CanvasFont(Pixels);
    font.setStyleStrategy(QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PaintLabel(QPainter& Painter, const TGridLabel& Label) {
    Painter.setFont(VectorFont(Label.PixelSize));
    Painter.setPen(QColor::fromRgb(Label.Color));
    // TextDontClip lets a text wider than its box run on past it: to the left when it ends at the
    // right, otherwise to the right.
    const int side = Label.EndsAtRight ? Qt::AlignRight : Qt::AlignLeft;
    Painter.drawText(QRectF(Label.Box), side | Qt::AlignTop | Qt::TextDontClip, Label.Text);
}
} // namespace

TVectorPicture VectorGrid(const TGridPlan& Plan, const TView& View, QSize Size,
                          uint32_t AxisColor) {
    TVectorPicture picture;
    picture.Size = Size;
    picture.AxisColor = RgbOfColor(AxisColor);
    // With a size that is not empty, such a picture is not null and paints as a bare white pane.
    if (Plan.BackgroundOnly) return picture;
    const QRectF clip = VectorClip(Size);
    AddLines(picture.Grid, Plan.Columns.Lines, View, clip);
    AddLines(picture.Grid, Plan.Rows.Lines, View, clip);
    AddLines(picture.Axes, Plan.Axes, View, clip);
    picture.Labels = Plan.Labels;
    return picture;
}

// A line of the picture paints the pixels from a coordinate to the next: its middle lies half a
// pixel on.
void PaintVectorPicture(QPainter& Painter, const TVectorPicture& Picture) {
    Painter.save();
    const QRectF pane(QPointF(), QSizeF(Picture.Size));
    // Intersecting keeps a clip that the caller has already set.
    Painter.setClipRect(pane, Qt::IntersectClip);
    Painter.fillRect(pane, Qt::white);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    Painter.translate(0.5, 0.5);
    Stroke(Painter, Picture.Grid, RgbOfColor(GridGrey));
    Stroke(Painter, Picture.Axes, Picture.AxisColor);
    // Labels take their boxes as planned, so the half pixel is taken back for them and added again
    // for the strokes. A vertical line at 10 is stroked about 10.5 and covers 10 to 11.
    Painter.translate(-0.5, -0.5);
    for (const TGridLabel& label : Picture.Labels) PaintLabel(Painter, label);
    Painter.translate(0.5, 0.5);
    for (const TVectorStroke& stroke : Picture.Strokes) Stroke(Painter, stroke.Path, stroke.Color);
    Painter.restore();
}
