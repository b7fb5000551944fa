#include "workbench.h"

#include "canvas_text.h"
#include "grid_plan.h"
#include "magnified_copy.h"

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
    cycle_.Model().DecimalSeparator = Options.DecimalSeparator;
    ResizePane(Options.PaneWidth, Options.PaneHeight);
    graph_.View = CreationView(Options.PaneHeight);
    const QString separator = QString::fromStdString(Options.DecimalSeparator);
    if (!separator.isEmpty()) graph_.DecimalSeparator = separator.front();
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

void TWorkbench::SetDocument(TDocument Document) {
    if (Document.FileName != document_.FileName || Document.Text != document_.Text)
        replayable_.reset();
    document_ = std::move(Document);
}

void TWorkbench::Recalculate() {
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

// A picture too large for memory leaves the pane as it was and says so.
void TWorkbench::ResizePane(int Width, int Height) {
    Guarded([&] {
        graph_.Resize(Width, Height);
        graph_.SetPaintBoxSize(Width, Height);
    });
}

// A fault while the program plots leaves the grid alone, as the pane keeps no plot of a run that
// ends with a fault.
TVectorPicture TWorkbench::VectorPicture(double Magnification) {
    if (!(Magnification > 0 && Magnification < MaxMagnification)) Magnification = 1;
    const QSize size(int(std::lround(graph_.PaintBoxWidth() * Magnification)),
                     int(std::lround(graph_.PaintBoxHeight() * Magnification)));
    TGridRequest request = graph_.GridRequest();
    request.View = MagnifiedView(graph_.View, Magnification);
    request.PaneWidth = request.PictureWidth = size.width();
    request.PaneHeight = request.PictureHeight = size.height();
    TVectorPicture picture;
    Guarded([&] {
        picture = VectorGrid(PlanGrid(request), request.View, size, graph_.PenColor());
        picture.Strokes = VectorPlot(request.View, size);
    });
    return picture;
}

// The plot as a repaint draws it: the recorded run replayed where it would plot the same, else a
// run.
std::vector<TVectorStroke> TWorkbench::VectorPlot(const TView& View, QSize Size) {
    if (!immediateCalculating_) return {};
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
    const bool evaluated = cycle_.Run(document_);
    if (replayRepaints_ && record_.Complete())
        replayable_ = TResultBar{Model().ResultText, Model().ResultIsValue};
    return evaluated;
}

void TWorkbench::RepaintPicture() {
    DrawPicture();
    picture_ = graph_.Bitmap;
}

void TWorkbench::DrawPicture() {
    graph_.DrawGrid();
    if (!immediateCalculating_) return;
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
            graph_.View};
}
