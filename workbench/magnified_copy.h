// The graph drawn at a higher resolution than the pane's own pixels: for a screen whose pixels
// are finer than the pane's, and for the vector picture of a page.
#pragma once

#include "graph.h"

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
/// that the same world comes out on more pixels. The grid's spacings and labels take Graph's
/// PixelRatio.
void MagnifyPane(TGraph& Graph, const TPaneView& Pane, double Factor);
