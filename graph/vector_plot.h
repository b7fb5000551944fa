// A run's plotting calls collected as paths for the vector picture: the lines that the picture
// would draw, at the precision of the view instead of whole pixels.
#pragma once

#include "graph_view.h"
#include "vector_picture.h"

#include <QLineF>
#include <QRectF>

#include <optional>

/// The part of the line from From to To through View that lies within Clip, in unrounded
/// pixels; ends beyond 2^62 pixels are placed as the picture places them. Nothing when the line
/// misses Clip.
std::optional<QLineF> VectorSegment(const TView& View, TWorldPoint From, TWorldPoint To,
                                    const QRectF& Clip);

/// The room around a pane of Size within which lines are kept: their ends lie beyond its edges.
QRectF VectorClip(QSize Size);

/// Takes the calls that TGraph takes, and keeps what they would draw as strokes of one colour
/// each.
class TVectorPlot {
public:
    /// Lines through View onto a pane of Size, starting in PenColor (0x00BBGGRR).
    TVectorPlot(const TView& View, QSize Size, uint32_t PenColor);

    /// The next plotted point starts a new line.
    bool PenUp = true;

    void CPoint(Extended X, Extended Y);
    void CColor(uint32_t Value);
    void CBreak() { PenUp = true; }

    /// The strokes drawn so far, in order; the plot starts afresh in the current colour.
    std::vector<TVectorStroke> TakeStrokes();

private:
    void Finish();

    TView view_;
    TScreenMapping mapping_;
    QRectF clip_;
    uint32_t color_;
    TWorldPoint pen_;
    QPainterPath path_;
    std::vector<TVectorStroke> strokes_;
};
