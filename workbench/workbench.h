// The engine, the recalculation cycle and the graph picture wired together behind one narrow
// interface: what the window and the batch mode drive. It has no widgets and runs synchronously;
// TAsyncWorkbench runs it on a thread of its own.
#pragma once

#include "deep_stack.h"
#include "graph.h"
#include "magnified_copy.h"
#include "plot_record.h"
#include "recalculation_cycle.h"
#include "run_result.h"
#include "stop_timer.h"
#include "vector_plot.h"
#include "view_drag.h"
#include "workbench_options.h"

#include <functional>
#include <optional>
#include <string>

class TWorkbench {
public:
    explicit TWorkbench(const TWorkbenchOptions& Options);

    /// The window's start: a new empty document named NewDocumentName calculated once, then
    /// Document calculated, then the pane's first paint, all within one time limit.
    void Start(const std::string& NewDocumentName, TDocument Document);
    /// The document that later runs calculate; nothing runs yet.
    void SetDocument(TDocument Document);
    /// The run after an edit, or a calculation asked for: the cycle and, when the program ran
    /// to its end, the repaint. It ends a halt.
    void Recalculate();
    /// The pane's repaint: the grid and the program's plot, then the picture handed on. The plot
    /// is the last run's record replayed when a run would plot the same, else a run; none while
    /// halted.
    void Repaint();
    /// Changes the view by one drag step, without repainting. Steps are in the pane's pixels.
    void MoveView(const TDragStep& Step);
    /// Sets the view, without repainting.
    void SetView(const TView& View);
    /// A drag step and its repaint.
    void Drag(const TDragStep& Step);
    /// The picture and the grid take the pane's new size, in the pane's pixels, drawn at
    /// PixelRatio times that resolution on a screen whose pixels are finer, and at most
    /// MaxPaneSide pixels each way; the next repaint draws them.
    void ResizePane(int Width, int Height, double PixelRatio = 1);
    /// The current view as paths and text, for saving as SVG or PDF and for printing: on a pane
    /// Magnification times the pane's size, the view magnified as much about its top-left
    /// corner, while spacings and fonts keep their sizes. The program's lines come from the last
    /// run's record, or from a run where that cannot stand for one; none while halted; the grid
    /// alone when that run ends with a fault, which the result bar then shows. A null picture
    /// when not even the grid could be drawn.
    TVectorPicture VectorPicture(double Magnification);
    /// While off, runs return at once and repaints draw the grid alone.
    void SetImmediateCalculating(bool On) { immediateCalculating_ = On; }
    /// Set once a run, or the replay of one, was stopped or met the time limit: repaints then
    /// draw the grid alone, at the view of the moment, until the text changes or a calculation
    /// is asked for, so that moving the view does not run the program again for the whole time.
    bool Halted() const { return halted_; }
    /// Puts the halt as it was before work that gave way to a newer request.
    void SetHalted(bool On) { halted_ = On; }

    /// Holds the time limit over the calls made while it lives, as one: the calls then take
    /// no bound of their own.
    TStopTimer::TBound TimeBound() { return {stopTimer_, timeLimit_}; }
    /// Asks the run under way to end with the fault FaultText; safe from any thread.
    void RequestStop(const char* FaultText) { cycle_.Compiler().RequestStop(FaultText); }
    void ClearStopRequest() { cycle_.Compiler().ClearStopRequest(); }

    const TCycleModel& Model() const { return cycle_.Model(); }
    const TCompiler& Compiler() const { return cycle_.Compiler(); }
    /// The picture that the pane shows: what the last complete repaint drew.
    const QImage& Picture() const { return picture_; }
    /// The view in the pane's pixels.
    const TView& View() const { return pane_.View; }
    uint32_t PenColor() const { return graph_.PenColor(); }
    /// Everything that the window shows, in one piece.
    TRunResult Result() const;
    /// How many runs of the cycle have begun; runs while immediate calculation is off do not,
    /// nor do repaints that replay the last run's record.
    uint64_t RunCount() const { return runCount_; }
    /// Changes whenever the model may have changed: a run began, a fault was shown or a replay
    /// put the recorded run's result back in the result bar.
    uint64_t ModelVersion() const { return modelVersion_; }

private:
    /// The result bar as a run left it.
    struct TResultBar {
        std::string Text;
        bool IsValue;
    };

    /// One run of the cycle, recorded; whether the program ran to its end. While immediate
    /// calculation is off it returns at once.
    bool RunProgram();
    /// Draws the picture and hands it on to the pane.
    void RepaintPicture();
    /// The grid, then the program's plot onto it: the recorded run replayed where it would plot
    /// the same, else a run.
    void DrawPicture();
    /// Draws the recorded run onto the grid as that run would draw.
    void ReplayRun();
    std::vector<TVectorStroke> VectorPlot(const TView& View, QSize Size);
    void PlotPoint(TCompiler& Sender, const Extended& X, const Extended& Y);
    void PlotColor(TCompiler& Sender, const uint32_t& Value);
    void PlotBreak(TCompiler& Sender);
    /// Work on the engine or the picture on a deep stack; a fault ends it and shows in the
    /// result bar.
    void Guarded(const std::function<void()>& Work);
    /// The graph takes the pane's view and size at the pixel ratio.
    void FitGraph();

    TRecalculationCycle cycle_;
    /// Bounds each call as a whole (the start, a recalculation with its repaint, a repaint).
    TStopTimer stopTimer_;
    std::chrono::milliseconds timeLimit_;
    /// The graph draws the pane magnified by pixelRatio_.
    TGraph graph_;
    TPaneView pane_;
    double pixelRatio_ = 1;
    TDocument document_;
    QImage picture_;
    bool immediateCalculating_ = true;
    bool halted_ = false;
    /// Set while a repaint runs the program: only then do its points draw.
    bool drawingRun_ = false;
    /// Set while a run draws the vector picture: its points go there instead.
    TVectorPlot* vectorPlot_ = nullptr;
    bool replayRepaints_;
    /// Set when the document changed since the last run began, which the next run prepares.
    bool documentChanged_ = true;
    /// The plotting calls of the last run that began.
    TPlotRecord record_;
    /// Set when that run ended without a fault, the record holds all its calls, and the
    /// document is unchanged: a run now would start from the same engine state and give the
    /// same model, plot and pen. A fault outside a run touches only the result bar, so the
    /// record keeps it as the run left it.
    std::optional<TResultBar> replayable_;
    uint64_t runCount_ = 0;
    uint64_t modelVersion_ = 0;
    TLargeStackThread runner_; // last, so that it ends before what its runs use
};
