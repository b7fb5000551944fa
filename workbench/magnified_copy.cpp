#include "magnified_copy.h"

#include <cmath>
#include <utility>

namespace {
int MagnifiedLength(int Length, double Factor) {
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

QImage DrawMagnified(TGraph& Graph, const TPaneView& Pane, int Factor,
                     const std::function<void()>& Draw) {
    // The pane's own picture is set aside untouched, so that a failed drawing leaves it as the
    // last repaint drew it.
    struct Restore {
        TGraph& Graph;
        QImage Picture;
        TView View;
        int Width, Height;
        double PixelRatio;
        ~Restore() {
            Graph.Bitmap = std::move(Picture);
            Graph.SetPaintBoxSize(Width, Height);
            Graph.View = View;
            Graph.PixelRatio = PixelRatio;
        }
    } restore{Graph,
              std::move(Graph.Bitmap),
              Graph.View,
              Graph.PaintBoxWidth(),
              Graph.PaintBoxHeight(),
              Graph.PixelRatio};
    Graph.PixelRatio = 1;
    MagnifyPane(Graph, Pane, Factor);
    Draw();
    QImage copy = std::move(Graph.Bitmap);
    return copy;
}
