// The graph as paths and text: the grid's plan, the axes and the program's lines in the pen's
// colours, painted on any painter, so that SVG, PDF and a printer show them at their own
// resolution, without steps.
#pragma once

#include "grid_plan.h"

#include <QPainterPath>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;

/// Lines of one colour, in the pane's pixels.
struct TVectorStroke {
    QRgb Color = 0;
    QPainterPath Path;
};

struct TVectorPicture {
    /// The pane's size in its pixels; empty for a picture that could not be drawn.
    QSize Size;
    QPainterPath Grid;
    QRgb AxisColor = 0;
    QPainterPath Axes;
    std::vector<TGridLabel> Labels;
    /// The program's lines, in the order drawn.
    std::vector<TVectorStroke> Strokes;

    bool IsNull() const { return Size.isEmpty(); }
};

/// A picture of Size holding the grid of Plan through View, its axes in AxisColor (0x00BBGGRR).
TVectorPicture VectorGrid(const TGridPlan& Plan, const TView& View, QSize Size, uint32_t AxisColor);

/// Paints Picture with its top-left corner at the painter's origin, a unit of the painter for a
/// pixel of the pane: a white background, lines one unit wide and the labels at their sizes.
void PaintVectorPicture(QPainter& Painter, const TVectorPicture& Picture);
