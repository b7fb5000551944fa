// Upright text on the graph picture, placed by its top-left corner.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

/// The picture's resolution, at which 12 points are 16 pixels.
constexpr int CanvasDpi = 96;

/// Loads the fonts that the texts use, on the calling thread. The font library does not survive
/// running out of memory while it loads, so this is done before a program can take the memory.
void LoadCanvasFonts();

/// Draws texts in "Times New Roman" on one picture, without antialiasing so that every inked
/// pixel has exactly the text colour. Nothing is painted on a null picture, but texts are still
/// measured.
class TCanvasText {
public:
    /// PixelRatio is how many of the picture's pixels stand for one pixel of the pane: the fonts
    /// take as many more pixels, so that texts keep their size on the pane.
    explicit TCanvasText(QImage& Image, double PixelRatio = 1);

    void SetFont(int Points, QRgb Color);
    int TextWidth(const QString& Text) const { return metrics_.horizontalAdvance(Text); }
    int TextHeight() const { return metrics_.height(); }
    /// How far a glyph's ink may stray beyond its box.
    int Overhang() const { return metrics_.height(); }
    /// Whether text of the given width with its top-left corner at (X, Y) can ink the picture.
    bool MayReach(__int128 X, __int128 Y, int Width) const;
    /// Draws Text with its top-left corner at (X, Y); skipped when it cannot reach the picture.
    void TextOut(__int128 X, __int128 Y, const QString& Text);

private:
    QImage& image_;
    double pixelRatio_;
    QPainter painter_;
    QFont font_;
    QFontMetrics metrics_;
};
