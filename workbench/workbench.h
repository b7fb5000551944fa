// The engine, the recalculation cycle and the graph picture wired together behind one narrow
// interface: what the window and the batch mode drive. It has no widgets and runs synchronously;
// TAsyncWorkbench runs it on a thread of its own.
#pragma once

#include "deep_stack.h"
#include "graph.h"
#include "recalculation_cycle.h"
#include "run_result.h"
#include "stop_timer.h"
#include "view_drag.h"

#include <chrono>
#include <functional>
#include <string>

/// The largest graph pane, in pixels each way: a picture of 8192 x 8192 takes 256 MB.
constexpr int MaxPaneSide = 8192;

struct TWorkbenchOptions {
    /// The standard library's text: its lines, each followed by "\r\n".
    std::string StdLibText;
    /// Where the standard library lives; that document is calculated without the prefix.
    std::string StdLibPath;
    std::chrono::milliseconds TimeLimit{5000};
    std::string DecimalSeparator = ".";
    /// The graph pane's size; the view's origin starts half way down it.
    int PaneWidth = 640;
    int PaneHeight = 480;
};

class TWorkbench {
public:
    explicit TWorkbench(const TWorkbenchOptions& Options);

    /// The window's start: a new empty document named NewDocumentName calculated once, then
    /// Document calculated, then the pane's first paint, all within one time limit.
    void Start(const std::string& NewDocumentName, const TDocument& Document);
    /// The document that later runs calculate; nothing runs yet.
    void SetDocument(TDocument Document) { document_ = std::move(Document); }
    /// The run after an edit: the cycle and, when the program ran to its end, the repaint.
    void Recalculate();
    /// The pane's repaint: the grid and a run of the program, then the picture handed on.
    void Repaint();
    /// Changes the view by one drag step, without repainting.
    void MoveView(const TDragStep& Step) { DragView(graph_.View, Step); }
    /// Sets the view, without repainting.
    void SetView(const TView& View) { graph_.View = View; }
    /// A drag step and its repaint.
    void Drag(const TDragStep& Step);
    /// The picture and the grid take the pane's new size; the next repaint draws them.
    void ResizePane(int Width, int Height);
    /// The whole view drawn at Factor times the pane's resolution, for printing; a null
    /// picture when a fault ended the drawing, which the result bar then shows.
    QImage PrintCopy(int Factor);
    /// While off, runs return at once and repaints draw the grid alone.
    void SetImmediateCalculating(bool On) { immediateCalculating_ = On; }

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
    const TView& View() const { return graph_.View; }
    uint32_t PenColor() const { return graph_.PenColor(); }
    /// Everything that the window shows, in one piece.
    TRunResult Result() const;
    /// How many runs of the cycle have begun; runs while immediate calculation is off do not.
    uint64_t RunCount() const { return runCount_; }
    /// Changes whenever the model may have changed: a run began or a fault was shown.
    uint64_t ModelVersion() const { return runCount_ + faultCount_; }

private:
    void Memo1Change();
    void PaintBox1Paint();
    void DrawPicture();
    /// Work on the engine or the picture on a deep stack; a fault ends it and shows in the
    /// result bar.
    void Guarded(const std::function<void()>& Work);

    TRecalculationCycle cycle_;
    /// Bounds each call as a whole (the start, a recalculation with its repaint, a repaint).
    TStopTimer stopTimer_;
    std::chrono::milliseconds timeLimit_;
    TGraph graph_;
    TDocument document_;
    QImage picture_;
    bool immediateCalculating_ = true;
    /// Set while the repaint runs the cycle, which then must not repaint again.
    bool painting_ = false;
    uint64_t runCount_ = 0;
    uint64_t faultCount_ = 0;
    TLargeStackThread runner_; // last, so that it ends before what its runs use
};
