// The grid's plan drawn on the picture: the background, the grey lines, the axes in the pen's
// colour and the labels.
#include "graph.h"

#include "canvas_text.h"
#include "grid_plan.h"

#include <algorithm>

namespace {
void FillSpan(QImage& Image, int Y, int FromX, int ToX, QRgb Color) {
    QRgb* row = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    std::fill(row + FromX, row + ToX, Color);
}
} // namespace

TGridRequest TGraph::GridRequest() const {
    return {View,
            paintBoxWidth_,
            paintBoxHeight_,
            Bitmap.width(),
            Bitmap.height(),
            PixelRatio,
            DecimalSeparator,
            Bitmap.isNull() ? nullptr : &Bitmap};
}

void TGraph::DrawGrid() {
    MakePictureWritable();
    PaintBackground();
    const TGridPlan plan = PlanGrid(GridRequest());
    if (plan.BackgroundOnly) return;
    // The grid borrows the pen.
    const uint32_t penColor = penColor_;
    penColor_ = GridGrey;
    for (const TGridLines* family : {&plan.Columns, &plan.Rows})
        for (const TGridLine& line : family->Lines) DrawSegment(line.Pixels);
    penColor_ = penColor;
    for (const TGridLine& axis : plan.Axes) {
        WorldMoveTo(axis.From.X, axis.From.Y);
        WorldLineTo(axis.To.X, axis.To.Y);
    }
    TCanvasText text(Bitmap);
    for (const TGridLabel& label : plan.Labels) {
        text.SetFont(label.PixelSize, label.Color);
        text.TextOut(label.Box.left(), label.Box.top(), label.Ascent, label.Text);
    }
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
