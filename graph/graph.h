// The graph picture: the view, the off-screen bitmap with its pen, and the handlers through which
// a run of the user's program plots.
#pragma once

#include "graph_view.h"
#include "line_raster.h"
#include "segment_clip.h"

#include <QImage>

#include <cstdint>
#include <optional>

struct TGridRequest;

/// The picture's colour for a colour value 0x00BBGGRR (red in the low byte).
inline QRgb RgbOfColor(uint32_t Value) {
    return qRgb(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
}

/// The picture that the graph pane shows. It stores no points: every repaint draws the grid
/// afresh and the user's program, run again, plots through CPoint.
class TGraph {
public:
    /// A white-initialised 800 x 600 picture at 96 dots per inch, pen black, flags clear.
    TGraph();

    TView View;
    /// RGB32; kept the size of the pane by the window (Resize).
    QImage Bitmap;
    /// The next plotted point starts a new line.
    bool PenUp = false;
    /// How many of the picture's pixels stand for one pixel of the pane on the screen: the grid's
    /// spacings and its fonts are that much larger, so that a view magnified as much draws the
    /// same grid at a finer resolution.
    double PixelRatio = 1;
    /// The decimal separator of the grid's labels, as the result bar writes numbers.
    QChar DecimalSeparator = QLatin1Char('.');

    /// Plots the world point (X, Y): a line from the pen to it, or only a move after PenUp.
    /// Wherever the view puts the point, the visible part of the line is drawn and the pen ends
    /// at the point itself.
    void CPoint(Extended X, Extended Y);
    /// Sets the pen colour; Value is 0x00BBGGRR, red in the low byte.
    void CColor(uint32_t Value);
    void CBreak() { PenUp = true; }

    TScreenPoint WorldToScreen(Extended X, Extended Y) const { return mapping_.Map(View, X, Y); }
    void WorldMoveTo(Extended X, Extended Y) { MoveTo(WorldToScreen(X, Y), TWorldPoint{X, Y}); }
    void WorldLineTo(Extended X, Extended Y) { LineTo(WorldToScreen(X, Y), TWorldPoint{X, Y}); }
    void MoveTo(const TScreenPoint& Point) {
        penPos_ = Point;
        penHasWorld_ = false;
    }
    /// MoveTo, where World is the world point that View maps to Point.
    void MoveTo(const TScreenPoint& Point, const TWorldPoint& World) {
        penPos_ = Point;
        penWorld_ = World;
        penHasWorld_ = true;
    }
    /// Draws up to, not including, Point, which becomes the pen position however far off the
    /// picture; of a line that no pixel coordinates can hold, the part near the picture.
    void LineTo(const TScreenPoint& Point);
    /// LineTo, where World is the world point that View maps to Point: a line between two points
    /// beyond 64-bit pixels is placed from the world points, when the pen has one too.
    void LineTo(const TScreenPoint& Point, const TWorldPoint& World);

    /// The pen colour as 0x00BBGGRR.
    uint32_t PenColor() const { return penColor_; }
    /// The pen position, unclipped.
    TScreenPoint PenPos() const { return penPos_; }

    /// Gives the picture a new size; what fits of the old picture stays, the rest is white.
    void Resize(int Width, int Height);
    /// The pane's size, which the grid covers; the picture itself may differ until resized.
    void SetPaintBoxSize(int Width, int Height);
    int PaintBoxWidth() const { return paintBoxWidth_; }
    int PaintBoxHeight() const { return paintBoxHeight_; }

    /// Gives the picture its own pixels when a copy of it shares them, so that drawing cannot
    /// fail half way for want of memory; throws std::bad_alloc, the picture unchanged, when
    /// they cannot be had.
    void MakePictureWritable();
    /// Paints the white background, the grey grid, the axes in the pen colour and the labels;
    /// the background alone when a scale is 0.
    void DrawGrid();
    /// What the grid is planned from: the view, the pane, the picture and its ratio.
    TGridRequest GridRequest() const;

private:
    // Inline: it is on the way of every plotted point.
    void DrawSegment(const std::optional<TPixelSegment>& Line) {
        if (Line) DrawLineWithoutEnd(Bitmap, Line->From, Line->To, RgbOfColor(penColor_));
    }
    void PaintBackground();

    mutable TScreenMapping mapping_;
    uint32_t penColor_ = 0;
    TScreenPoint penPos_;
    TWorldPoint penWorld_;
    bool penHasWorld_ = false;
    int paintBoxWidth_ = 800;
    int paintBoxHeight_ = 600;
};
