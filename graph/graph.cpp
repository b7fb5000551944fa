#include "graph.h"

#include "line_raster.h"
#include "segment_clip.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// 96 dots per inch.
constexpr int CanvasDotsPerMeter = 3780;

// A picture that cannot be had is null rather than an exception; drawing on it would write
// through a null pointer.
QImage BlankPicture(int Width, int Height) {
    QImage picture(std::max(Width, 0), std::max(Height, 0), QImage::Format_RGB32);
    if (picture.isNull() && Width > 0 && Height > 0) throw std::bad_alloc();
    picture.setDotsPerMeterX(CanvasDotsPerMeter);
    picture.setDotsPerMeterY(CanvasDotsPerMeter);
    picture.fill(Qt::white);
    return picture;
}
} // namespace

TGraph::TGraph() : Bitmap(BlankPicture(800, 600)) {}

void TGraph::CPoint(Extended X, Extended Y) {
    const TScreenPoint point = WorldToScreen(X, Y);
    const TWorldPoint world{X, Y};
    if (PenUp) MoveTo(point, world);
    LineTo(point, world);
    PenUp = false;
}

void TGraph::CColor(uint32_t Value) {
    penColor_ = Value;
}

void TGraph::LineTo(const TScreenPoint& Point) {
    DrawSegment(PixelSegment(penPos_, Point));
    MoveTo(Point);
}

void TGraph::LineTo(const TScreenPoint& Point, const TWorldPoint& World) {
    DrawSegment(penHasWorld_ ? PixelSegment(View, {penPos_, penWorld_}, {Point, World})
                             : PixelSegment(penPos_, Point));
    MoveTo(Point, World);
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

// A shared picture would otherwise copy itself on the first write, and a copy that fails
// leaves a null picture whose pixels are written anyway.
void TGraph::MakePictureWritable() {
    if (Bitmap.isDetached() || Bitmap.isNull()) return;
    QImage own = Bitmap.copy();
    if (own.isNull()) throw std::bad_alloc();
    Bitmap = std::move(own);
}

void TGraph::SetPaintBoxSize(int Width, int Height) {
    paintBoxWidth_ = std::max(Width, 0);
    paintBoxHeight_ = std::max(Height, 0);
}
