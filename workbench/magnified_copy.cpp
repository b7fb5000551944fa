#include "magnified_copy.h"

#include <utility>

TView MagnifiedView(const TView& View, Extended Factor) {
    TView magnified = View;
    magnified.OriginX *= Factor;
    magnified.OriginY *= Factor;
    magnified.ScaleX *= Factor;
    magnified.ScaleY *= Factor;
    return magnified;
}

QImage DrawMagnified(TGraph& Graph, int Factor, const std::function<void()>& Draw) {
    // The pane's own picture is set aside untouched, so that a failed drawing leaves it as the
    // last repaint drew it.
    struct Restore {
        TGraph& Graph;
        QImage Picture;
        TView View;
        int Width, Height;
        ~Restore() {
            Graph.Bitmap = std::move(Picture);
            Graph.SetPaintBoxSize(Width, Height);
            Graph.View = View;
        }
    } restore{Graph, std::move(Graph.Bitmap), Graph.View, Graph.PaintBoxWidth(),
              Graph.PaintBoxHeight()};
    Graph.Resize(restore.Width * Factor, restore.Height * Factor);
    Graph.SetPaintBoxSize(restore.Width * Factor, restore.Height * Factor);
    Graph.View = MagnifiedView(restore.View, Factor);
    Draw();
    QImage copy = std::move(Graph.Bitmap);
    return copy;
}
