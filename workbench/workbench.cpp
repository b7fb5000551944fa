#include "workbench.h"

#include "canvas_text.h"
#include "fault_texts.h"
#include "grid_plan.h"
#include "magnified_copy.h"
#include "pane_limit.h"

#include <algorithm>
#include <string_view>

#include <cmath>

namespace {
// Beyond this a vector picture's pixel sizes would no longer fit their integers.
constexpr double MaxMagnification = 1 << 12;

std::vector<std::string> UserFunctionNames(const TCompiler& Compiler) {
    std::vector<std::string> names;
    for (const TFunction& function : Compiler.Functions)
        if (function.IsUser == 1) names.emplace_back(function.Name);
    return names;
}

// The endings after which moving the view must not run the program again.
bool HaltsRepaints(const std::exception& E) {
    const std::string_view text = FaultText(E);
    return text == FaultStopped || text == FaultTimeLimit;
}
} // namespace

TWorkbench::TWorkbench(const TWorkbenchOptions& Options)
    : cycle_(Options.StdLibText, Options.StdLibPath), stopTimer_(cycle_.Compiler()),
      timeLimit_(Options.TimeLimit), replayRepaints_(Options.ReplayRepaints),
      record_(Options.ReplayRepaints ? Options.PlotRecordLimit : 0) {
    TCompiler& compiler = cycle_.Compiler();
    compiler.OnPoint = BindEvent<&TWorkbench::PlotPoint>(this);
    compiler.OnColor = BindEvent<&TWorkbench::PlotColor>(this);
    compiler.OnBreak = BindEvent<&TWorkbench::PlotBreak>(this);
    compiler.DecimalSeparator = Options.DecimalSeparator;
    cycle_.Model().DecimalSeparator =
        Options.ValueDecimalSeparator.value_or(Options.DecimalSeparator);
    pane_.View = CreationView(Options.PaneHeight);
    ResizePane(Options.PaneWidth, Options.PaneHeight);
    const QString separator = QString::fromStdString(cycle_.Model().DecimalSeparator);
    if (!separator.isEmpty()) graph_.DecimalSeparator = separator.front();
    Guarded(LoadCanvasFonts);
    picture_ = graph_.Bitmap; // blank until a repaint completes
}

void TWorkbench::Start(const std::string& NewDocumentName, TDocument Document) {
    const TStopTimer::TBound bound = TimeBound();
    SetDocument({NewDocumentName, ""});
    Recalculate();
    SetDocument(std::move(Document));
    Recalculate();
    Repaint();
}

void TWorkbench::SetDocument(TDocument Document) {
    if (Document.Text != document_.Text) halted_ = false;
    if (Document.FileName != document_.FileName || Document.Text != document_.Text) {
        replayable_.reset();
        documentChanged_ = true;
    }
    document_ = std::move(Document);
}

void TWorkbench::Recalculate() {
    halted_ = false;
    Guarded([this] {
        if (RunProgram()) RepaintPicture();
    });
}

void TWorkbench::Repaint() {
    Guarded([this] { RepaintPicture(); });
}

void TWorkbench::Drag(const TDragStep& Step) {
    MoveView(Step);
    Repaint();
}

void TWorkbench::MoveView(const TDragStep& Step) {
    DragView(pane_.View, Step);
    graph_.View = MagnifiedView(pane_.View, pixelRatio_);
}

void TWorkbench::SetView(const TView& View) {
    pane_.View = View;
    graph_.View = MagnifiedView(pane_.View, pixelRatio_);
}

// A pane beyond the largest, as a window stretched past the screen may be, shows the largest
// picture.
void TWorkbench::ResizePane(int Width, int Height, double PixelRatio) {
    const int largest = int(MaxPaneSide / std::max(PixelRatio, 1.0));
    pane_.Width = std::min(Width, largest);
    pane_.Height = std::min(Height, largest);
    pixelRatio_ = PixelRatio;
    FitGraph();
}

// A picture too large for memory leaves the pane as it was and says so.
void TWorkbench::FitGraph() {
    Guarded([this] {
        graph_.PixelRatio = pixelRatio_;
        MagnifyPane(graph_, pane_, pixelRatio_);
    });
}

// The pane's view and size, magnified, drawn at the pane's own pixel sizes: a fault while the
// program plots leaves the grid alone, as the pane keeps no plot of a run that ends with a fault.
TVectorPicture TWorkbench::VectorPicture(double Magnification) {
    if (!(Magnification > 0 && Magnification < MaxMagnification)) Magnification = 1;
    const QSize size(int(std::lround(pane_.Width * Magnification)),
                     int(std::lround(pane_.Height * Magnification)));
    TGridRequest request = graph_.GridRequest();
    request.View = MagnifiedView(pane_.View, Magnification);
    request.PaneWidth = request.PictureWidth = size.width();
    request.PaneHeight = request.PictureHeight = size.height();
    request.PixelRatio = 1;
    TVectorPicture picture;
    Guarded([&] {
        picture = VectorGrid(PlanGrid(request), request.View, size, graph_.PenColor());
        picture.Strokes = VectorPlot(request.View, size);
    });
    return picture;
}

// The plot as a repaint draws it: the recorded run replayed where it would plot the same, else a
// run; none while halted.
std::vector<TVectorStroke> TWorkbench::VectorPlot(const TView& View, QSize Size) {
    if (!immediateCalculating_ || halted_) return {};
    TVectorPlot plot(View, Size, graph_.PenColor());
    if (replayable_) {
        record_.Replay(plot, [this] { cycle_.Compiler().StopIfRequested(); });
        return plot.TakeStrokes();
    }
    struct Unset {
        TVectorPlot*& Plot;
        ~Unset() { Plot = nullptr; }
    } unset{vectorPlot_};
    vectorPlot_ = &plot;
    RunProgram();
    return plot.TakeStrokes();
}

bool TWorkbench::RunProgram() {
    if (!immediateCalculating_) return false;
    ++runCount_;
    ++modelVersion_;
    graph_.MakePictureWritable();
    graph_.PenUp = true;
    replayable_.reset();
    record_.Clear();
    const bool again = !std::exchange(documentChanged_, false);
    const bool evaluated = again ? cycle_.RunAgain(document_) : cycle_.Run(document_);
    if (replayRepaints_ && record_.Complete())
        replayable_ = TResultBar{Model().ResultText, Model().ResultIsValue};
    return evaluated;
}

// The picture handed on says how finely it was drawn, so that it is shown at the pane's size.
void TWorkbench::RepaintPicture() {
    DrawPicture();
    picture_ = graph_.Bitmap;
    picture_.setDevicePixelRatio(pixelRatio_);
}

void TWorkbench::DrawPicture() {
    graph_.DrawGrid();
    if (!immediateCalculating_ || halted_) return;
    if (replayable_) return ReplayRun();
    struct ClearDrawing {
        bool& Flag;
        ~ClearDrawing() { Flag = false; }
    } clear{drawingRun_};
    drawingRun_ = true;
    RunProgram();
}

// A replay stops where a run would: a stop or the time limit ends it as the same fault.
void TWorkbench::ReplayRun() {
    graph_.PenUp = true;
    record_.Replay(graph_, [this] { cycle_.Compiler().StopIfRequested(); });
    TCycleModel& model = cycle_.Model();
    // A fault outside a run may have replaced the recorded text. The version moves only on a real
    // difference, so TAsyncWorkbench otherwise updates just the picture and the view.
    if (model.ResultText != replayable_->Text || model.ResultIsValue != replayable_->IsValue) {
        model.ResultText = replayable_->Text;
        model.ResultIsValue = replayable_->IsValue;
        ++modelVersion_;
    }
}

// Only a run that is part of a repaint draws: what a run before its repaint would draw, the
// repaint's grid covers, and a run that ends with a fault is not shown.
void TWorkbench::PlotPoint(TCompiler&, const Extended& X, const Extended& Y) {
    record_.Point(X, Y);
    if (drawingRun_) graph_.CPoint(X, Y);
    if (vectorPlot_) vectorPlot_->CPoint(X, Y);
}

// The picture's pen follows the run's colours in every run: they carry into the next repaint.
void TWorkbench::PlotColor(TCompiler&, const uint32_t& Value) {
    record_.Color(Value);
    graph_.CColor(Value);
    if (vectorPlot_) vectorPlot_->CColor(Value);
}

void TWorkbench::PlotBreak(TCompiler&) {
    record_.Break();
    graph_.CBreak();
    if (vectorPlot_) vectorPlot_->CBreak();
}

void TWorkbench::Guarded(const std::function<void()>& Work) {
    const TStopTimer::TBound bound = TimeBound();
    try {
        runner_.Run(Work);
    } catch (const std::exception& e) {
        ++modelVersion_;
        if (HaltsRepaints(e)) halted_ = true;
        cycle_.AppException(e);
    }
}

TRunResult TWorkbench::Result() const {
    const TCycleModel& model = cycle_.Model();
    const TCompiler& compiler = cycle_.Compiler();
    return {model.ResultText,
            model.ResultIsValue,
            model.Hint,
            model.OutputText(),
            model.VariableRows(),
            compiler.ErrorCode,
            compiler.ErrorPos,
            cycle_.ErrorPlace(document_),
            UserFunctionNames(compiler),
            picture_,
            pane_.View,
            halted_};
}
