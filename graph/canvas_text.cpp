/*
 * Turns point sizes into pixel-sized fonts and draws texts through one painter held open on the
 * picture, remembering the last font and colour to skip repeated changes.
 */
#include "canvas_text.h"

#include <algorithm>
#include <cmath>

int CanvasPixels(int Points, double PixelRatio) {
    // Whole pixels, as a point size is rounded at 96 DPI.
    const int pixels = (Points * CanvasDpi + 36) / 72;
    // The ratio multiplies the already rounded size: 10 points at ratio 2 are 26 pixels, not 27.
    return PixelRatio == 1 ? pixels : std::max(1, int(std::lround(pixels * PixelRatio)));
}

QFont CanvasFont(int Pixels) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(Pixels);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFontMetrics CanvasMetrics(const QFont& Font, const QPaintDevice* Device) {
    return Device ? QFontMetrics(Font, Device) : QFontMetrics(Font);
}

void LoadCanvasFonts() {
    // Measuring the glyphs makes Qt load the font, which constructing a QFont alone does not.
    for (int points : {10, 12})
        CanvasMetrics(CanvasFont(CanvasPixels(points, 1)), nullptr)
            .tightBoundingRect(QStringLiteral("0123456789.,-EXY"));
}

TCanvasText::TCanvasText(QImage& Image) {
    if (!Image.isNull()) painter_.begin(&Image);
}

void TCanvasText::SetFont(int Pixels, QRgb Color) {
    if (!painter_.isActive() || (Pixels == pixels_ && Color == color_)) return;
    if (Pixels != pixels_) painter_.setFont(CanvasFont(Pixels));
    // While pixels_ is still 0 the pen is set even for colour 0, which color_ already holds.
    if (Color != color_ || pixels_ == 0) painter_.setPen(QColor::fromRgb(Color));
    pixels_ = Pixels;
    color_ = Color;
}

void TCanvasText::TextOut(int X, int Y, int Ascent, const QString& Text) {
    if (painter_.isActive()) painter_.drawText(X, Y + Ascent, Text);
}
