#include "workbench.h"

#include "canvas_text.h"
#include "magnified_copy.h"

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
std::vector<std::string> UserFunctionNames(const TCompiler& Compiler) {
    std::vector<std::string> names;
    for (const TFunction& function : Compiler.Functions)
        if (function.IsUser == 1) names.emplace_back(function.Name);
    return names;
}
} // namespace

TWorkbench::TWorkbench(const TWorkbenchOptions& Options)
    : cycle_(Options.StdLibText, Options.StdLibPath), stopTimer_(cycle_.Compiler()),
      timeLimit_(Options.TimeLimit) {
    TCompiler& compiler = cycle_.Compiler();
    compiler.OnPoint = TPointEvent(&graph_, PlotPoint);
    compiler.OnColor = TColorEvent(&graph_, SetColor);
    compiler.OnBreak = TBreakEvent(&graph_, LiftPen);
    compiler.DecimalSeparator = Options.DecimalSeparator;
    cycle_.Model().DecimalSeparator = Options.DecimalSeparator;
    ResizePane(Options.PaneWidth, Options.PaneHeight);
    graph_.View = CreationView(Options.PaneHeight);
    Guarded(LoadCanvasFonts);
    picture_ = graph_.Bitmap; // blank until a repaint completes
}

void TWorkbench::Start(const std::string& NewDocumentName, const TDocument& Document) {
    const TStopTimer::TBound bound = TimeBound();
    SetDocument({NewDocumentName, ""});
    Recalculate();
    SetDocument(Document);
    Recalculate();
    Repaint();
}

void TWorkbench::Recalculate() {
    Guarded([this] { Memo1Change(); });
}

void TWorkbench::Repaint() {
    Guarded([this] { PaintBox1Paint(); });
}

void TWorkbench::Drag(const TDragStep& Step) {
    MoveView(Step);
    Repaint();
}

// A picture too large for memory leaves the pane as it was and says so.
void TWorkbench::ResizePane(int Width, int Height) {
    Guarded([&] {
        graph_.Resize(Width, Height);
        graph_.SetPaintBoxSize(Width, Height);
    });
}

QImage TWorkbench::PrintCopy(int Factor) {
    QImage copy;
    Guarded([&] { copy = DrawMagnified(graph_, Factor, [this] { DrawPicture(); }); });
    return copy;
}

// One run; a run that is not itself part of a repaint and whose program ran to its end
// repaints, which runs the program once more.
void TWorkbench::Memo1Change() {
    if (!immediateCalculating_) return;
    ++runCount_;
    graph_.MakePictureWritable();
    graph_.PenUp = true;
    if (cycle_.Run(document_) && !painting_) PaintBox1Paint();
}

void TWorkbench::PaintBox1Paint() {
    DrawPicture();
    picture_ = graph_.Bitmap;
}

// The grid, then the run that plots onto it.
void TWorkbench::DrawPicture() {
    graph_.DrawGrid();
    struct ClearPainting {
        bool& Flag;
        ~ClearPainting() { Flag = false; }
    } clear{painting_};
    painting_ = true;
    Memo1Change();
}

void TWorkbench::Guarded(const std::function<void()>& Work) {
    const TStopTimer::TBound bound = TimeBound();
    try {
        runner_.Run(Work);
    } catch (const std::exception& e) {
        ++faultCount_;
        cycle_.AppException(e);
    }
}

TRunResult TWorkbench::Result() const {
    const TCycleModel& model = cycle_.Model();
    const TCompiler& compiler = cycle_.Compiler();
    return {model.ResultText,
            model.ResultIsValue,
            model.OutputText(),
            model.VariableRows(),
            compiler.ErrorCode,
            compiler.ErrorPos,
            cycle_.ErrorPlace(document_),
            UserFunctionNames(compiler),
            picture_,
            graph_.View};
}
