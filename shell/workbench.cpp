/*
 * Joins the engine's drawing events to the picture, so that the points, colours and pen breaks of
 * a running program land in Graph. An edit runs the cycle directly; a repaint runs it from inside
 * the picture's own painting and then hands the picture on. Both enter through Guarded.
 */
#include "workbench.h"

namespace {
void PlotPoint(void* graph, TCompiler&, const Extended& x, const Extended& y) {
    static_cast<TGraph*>(graph)->CPoint(x, y);
}
void SetColor(void* graph, TCompiler&, const uint32_t& color) {
    static_cast<TGraph*>(graph)->CColor(color);
}
void LiftPen(void* graph, TCompiler&) {
    static_cast<TGraph*>(graph)->CBreak();
}
} // namespace

TWorkbench::TWorkbench(std::string StdLibText, std::string StdLibPath, int PaneWidth,
                       int PaneHeight)
    : Cycle(std::move(StdLibText), std::move(StdLibPath)) {
    TCompiler& compiler = Cycle.Compiler();
    compiler.OnPoint = TPointEvent(&Graph, PlotPoint);
    compiler.OnColor = TColorEvent(&Graph, SetColor);
    compiler.OnBreak = TBreakEvent(&Graph, LiftPen);
    // The hooks capture this, so a workbench must stay where it was constructed.
    Cycle.SetGraphHooks(
        {[this] { Graph.PenUp = true; }, [this] { return Graph.Painting; }, [this] { Repaint(); }});
    Graph.SetPaintBoxSize(PaneWidth, PaneHeight);
    // Divided as Extended, an odd height keeps its half: 251 gives 125.5.
    Graph.View.OriginY = Extended(PaneHeight) / 2;
}

void TWorkbench::Repaint() {
    Graph.PaintBox1Paint([this] { Cycle.Memo1Change(); });
    if (OnPictureReady) OnPictureReady();
}

void TWorkbench::Memo1Change() {
    Guarded([this] { Cycle.Memo1Change(); });
}

void TWorkbench::PaintBox1Paint() {
    Guarded([this] { Repaint(); });
}
