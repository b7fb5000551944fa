// The graph drawn at a higher resolution than the pane's own pixels: for a screen whose pixels
// are finer than the pane's, and for a printed copy.
#pragma once

#include "graph.h"

#include <QImage>

#include <functional>

/// A pane as the window sees it: the view and the size in the pane's own pixels.
struct TPaneView {
    TView View;
    int Width = 0;
    int Height = 0;
};

/// The view magnified Factor times about the picture's top-left corner; the angle stays.
TView MagnifiedView(const TView& View, Extended Factor);

/// Sets Graph up to draw Pane Factor times as finely: the picture and the area that the grid
/// covers Factor times the pane's size each way, rounded up, and the view magnified as much, so
/// that the same world comes out on more pixels. The labels' size is Graph's PixelRatio.
void MagnifyPane(TGraph& Graph, const TPaneView& Pane, double Factor);

/// Repaints Graph for Pane on a picture Factor times the pane's size in each direction, with the
/// labels at the pane's size, and returns that picture. Draw is the repaint: the grid and the
/// program's plot. The picture, the pane's size, the view and the pixel ratio are put back
/// however Draw ends; its exception goes on.
QImage DrawMagnified(TGraph& Graph, const TPaneView& Pane, int Factor,
                     const std::function<void()>& Draw);
