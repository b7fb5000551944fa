// The grid's decisions for one view, worked out once: which lines at which world values, the
// axes, and which labels with which texts where. The picture draws the plan in pixels and the
// vector picture as paths and text, so the two cannot disagree.
//
// Where the unit grid is readable (its lines at least 12 pixels apart, two of them in view) it
// is the grid of integers, drawn as it always was. Elsewhere a family's lines step by 1, 2 or 5
// times a power of ten, at least 20 pixels apart. Labels that would overlap are thinned out;
// when an axis leaves the picture, or lies too near its edge for its labels, they go to that
// edge, in the colour of the axis' name.
#pragma once

#include "graph_view.h"
#include "grid_step.h"
#include "segment_clip.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QPaintDevice;

/// The light grey of the grid's lines, as a colour value 0x00BBGGRR.
constexpr uint32_t GridGrey = 12632256;

struct TGridLine {
    TWorldPoint From, To;
    /// What the line paints on the picture: from From up to, not including, To.
    std::optional<TPixelSegment> Pixels;
};

struct TGridLabel {
    QString Text;
    /// The text's box in pixels: its top-left corner, its advance and the font's height.
    QRect Box;
    /// The baseline's distance below the box's top.
    int Ascent = 0;
    /// The pixels that the text inks, as the font measures them.
    QRect Ink;
    int PixelSize = 0;
    QRgb Color = 0;
    /// A value's label ends at the box's right edge; a name starts at its left.
    bool EndsAtRight = false;
};

/// One family's lines and the step between them.
struct TGridLines {
    TGridStep Step;
    /// Whether these are the unit grid's lines, drawn as they always were.
    bool Unit = true;
    std::vector<TGridLine> Lines;
};

struct TGridPlan {
    /// Nothing but the white background: a scale is 0, or the pane spans more of the world than
    /// extended values reach.
    bool BackgroundOnly = true;
    TGridLines Columns, Rows;
    /// The y axis, then the x axis.
    std::vector<TGridLine> Axes;
    /// In drawing order: the axis names and the origin's "0", then the values along the x axis,
    /// then those along the y axis. No two overlap.
    std::vector<TGridLabel> Labels;
};

struct TGridRequest {
    TView View;
    /// The pane that the grid covers.
    int PaneWidth = 0, PaneHeight = 0;
    /// The picture drawn on, which may be larger or smaller than the pane until it is resized.
    int PictureWidth = 0, PictureHeight = 0;
    /// Device pixels per logical pixel: the spacings and the fonts grow with it.
    double PixelRatio = 1;
    QChar DecimalSeparator = QLatin1Char('.');
    /// Where the texts are measured: the picture, at 96 dots per inch.
    const QPaintDevice* Device = nullptr;
};

/// The grid of one view. Bounded work at any view: at most a few hundred lines and labels.
/// Throws std::bad_alloc, before it measures a text, when memory is short.
TGridPlan PlanGrid(const TGridRequest& Request);
