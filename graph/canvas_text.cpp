#include "canvas_text.h"

#include <algorithm>
#include <cmath>

namespace {
QFont CanvasFont(int Points, double PixelRatio) {
    QFont font(QStringLiteral("Times New Roman"));
    // Whole pixels, as a point size is rounded at 96 DPI: 12 points are 16 pixels, 10 are 13.
    const int panePixels = (Points * CanvasDpi + 36) / 72;
    font.setPixelSize(std::max(1, int(std::lround(panePixels * PixelRatio))));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFontMetrics MetricsOn(const QFont& Font, const QImage& Image) {
    return Image.isNull() ? QFontMetrics(Font) : QFontMetrics(Font, &Image);
}
} // namespace

void LoadCanvasFonts() {
    QImage none;
    TCanvasText(none).TextWidth(QStringLiteral("0123456789.-xy"));
}

TCanvasText::TCanvasText(QImage& Image, double PixelRatio)
    : image_(Image), pixelRatio_(PixelRatio), font_(CanvasFont(10, PixelRatio)),
      metrics_(MetricsOn(font_, Image)) {
    if (!image_.isNull()) painter_.begin(&image_);
}

void TCanvasText::SetFont(int Points, QRgb Color) {
    font_ = CanvasFont(Points, pixelRatio_);
    metrics_ = MetricsOn(font_, image_);
    if (!painter_.isActive()) return;
    painter_.setFont(font_);
    painter_.setPen(QColor::fromRgb(Color));
}

bool TCanvasText::MayReach(__int128 X, __int128 Y, int Width) const {
    const int slack = Overhang();
    return X - slack < image_.width() && X + Width + slack > 0 && Y - slack < image_.height() &&
           Y + TextHeight() + slack > 0;
}

void TCanvasText::TextOut(__int128 X, __int128 Y, const QString& Text) {
    if (!painter_.isActive() || !MayReach(X, Y, TextWidth(Text))) return;
    painter_.drawText(int(X), int(Y) + metrics_.ascent(), Text);
}
