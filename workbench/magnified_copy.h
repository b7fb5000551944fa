// The graph drawn again at a higher resolution, for a printed copy.
#pragma once

#include "graph.h"

#include <QImage>

#include <functional>

/// The view magnified Factor times about the picture's top-left corner; the angle stays.
TView MagnifiedView(const TView& View, Extended Factor);

/// Repaints Graph on a picture Factor times the pane's size in each direction, with the view
/// magnified as much, so that the whole view comes out at Factor times the resolution, and
/// returns that picture. Draw is the repaint: the grid and the program's plot. The picture, the
/// pane's size and the view are put back however Draw ends; its exception goes on.
QImage DrawMagnified(TGraph& Graph, int Factor, const std::function<void()>& Draw);
