#include "graph.h"

#include "line_raster.h"

#include <algorithm>
#include <cstring>

namespace {
// 96 dots per inch.
constexpr int CanvasDotsPerMeter = 3780;

QImage BlankPicture(int Width, int Height) {
    QImage picture(std::max(Width, 0), std::max(Height, 0), QImage::Format_RGB32);
    picture.setDotsPerMeterX(CanvasDotsPerMeter);
    picture.setDotsPerMeterY(CanvasDotsPerMeter);
    picture.fill(Qt::white);
    return picture;
}
} // namespace

TGraph::TGraph() : Bitmap(BlankPicture(800, 600)) {}

void TGraph::CPoint(Extended X, Extended Y) {
    const TPixel pixel = WorldToScreen(X, Y);
    if (PenUp) MoveTo(pixel);
    LineTo(pixel);
    PenUp = false;
}

void TGraph::CColor(uint32_t Value) {
    penColor_ = Value;
}

void TGraph::LineTo(TPixel Pixel) {
    DrawLineWithoutEnd(Bitmap, penPos_, Pixel, RgbOfColor(penColor_));
    penPos_ = Pixel;
}

void TGraph::Resize(int Width, int Height) {
    QImage resized = BlankPicture(Width, Height);
    const int rows = std::min(resized.height(), Bitmap.height());
    const int rowBytes = std::min(resized.width(), Bitmap.width()) * int(sizeof(QRgb));
    for (int y = 0; y < rows && rowBytes > 0; ++y) {
        std::memcpy(resized.scanLine(y), Bitmap.constScanLine(y), size_t(rowBytes));
    }
    Bitmap = std::move(resized);
}

void TGraph::SetPaintBoxSize(int Width, int Height) {
    paintBoxWidth_ = std::max(Width, 0);
    paintBoxHeight_ = std::max(Height, 0);
}
