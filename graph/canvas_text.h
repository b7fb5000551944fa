// Upright text on the graph picture, placed by its top-left corner.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

/// The picture's resolution, at which 12 points are 16 pixels.
constexpr int CanvasDpi = 96;

/// The pixel size of a font of Points at the picture's resolution, times PixelRatio: 12 points
/// are 16 pixels, 10 are 13.
int CanvasPixels(int Points, double PixelRatio);

/// "Times New Roman" of that many pixels, regular, without antialiasing.
QFont CanvasFont(int Pixels);

/// The font's measures on Device; on no device, at its pixel size alone.
QFontMetrics CanvasMetrics(const QFont& Font, const QPaintDevice* Device);

/// Loads the fonts that the texts use, on the calling thread. The font library does not survive
/// running out of memory while it loads, so this is done before a program can take the memory.
void LoadCanvasFonts();

/// Draws texts in "Times New Roman" on one picture, without antialiasing so that every inked
/// pixel has exactly the text colour. Nothing is painted on a null picture.
class TCanvasText {
public:
    explicit TCanvasText(QImage& Image);

    /// Sets the font and colour of the texts that follow; the same again costs nothing.
    void SetFont(int Pixels, QRgb Color);
    /// Draws Text with its top-left corner at (X, Y), its baseline Ascent below.
    void TextOut(int X, int Y, int Ascent, const QString& Text);

private:
    QPainter painter_;
    int pixels_ = 0;
    QRgb color_ = 0;
};
