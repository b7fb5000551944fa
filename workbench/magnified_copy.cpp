/*
 * Applies one factor to a pane's size and, through MagnifiedView, to its origin and scales, so
 * that both stay in step.
 */
#include "magnified_copy.h"

#include <cmath>

namespace {
int MagnifiedLength(int Length, double Factor) {
    // Rounding up keeps a partly covered last pixel: 101 at 1.25 is 126.25, giving 127.
    return int(std::ceil(Length * Factor));
}
} // namespace

TView MagnifiedView(const TView& View, Extended Factor) {
    TView magnified = View;
    magnified.OriginX *= Factor;
    magnified.OriginY *= Factor;
    magnified.ScaleX *= Factor;
    magnified.ScaleY *= Factor;
    return magnified;
}

void MagnifyPane(TGraph& Graph, const TPaneView& Pane, double Factor) {
    const int width = MagnifiedLength(Pane.Width, Factor);
    const int height = MagnifiedLength(Pane.Height, Factor);
    Graph.Resize(width, height);
    Graph.SetPaintBoxSize(width, height);
    Graph.View = MagnifiedView(Pane.View, Factor);
}
