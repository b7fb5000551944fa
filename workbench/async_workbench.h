// The workbench on a calculation thread of its own, so that the window never waits for a run.
// Requests return at once; a newer request that changes what a run computes stops the run under
// way and takes its place, so that only the newest text and the newest view are calculated.
// Only complete runs come back, as signals on the thread that made this object. The workbench
// lives on the calculation thread, whose large stack its runs use directly: a backtrace of a run
// reaches the request that started it.
#pragma once

#include "deep_stack.h"
#include "document.h"
#include "run_result.h"
#include "vector_picture.h"
#include "view_drag.h"
#include "workbench_options.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class TWorkbench;

class TAsyncWorkbench : public QObject {
    Q_OBJECT

public:
    explicit TAsyncWorkbench(const TWorkbenchOptions& Options, QObject* Parent = nullptr);
    /// Stops the run under way and waits for the thread to end.
    ~TAsyncWorkbench() override;

    /// The window's start, as TWorkbench::Start.
    void Start(const std::string& NewDocumentName, const TDocument& Document);
    /// A document whose text is made on the calculation thread when a run needs it, so that
    /// the caller hands on a shared copy instead of converting a large text itself.
    using TDocumentSource = std::function<TDocument()>;

    /// The document that later runs calculate; starts nothing.
    void SetDocument(TDocumentSource Source);
    void SetDocument(TDocument Document);
    void Recalculate();
    /// A recalculation for a step of a value that the user drags or plays: it does not stop a
    /// run that such a step began, which shows its picture first; only the newest step that
    /// waits meanwhile is calculated. So the picture keeps up with the steps as well as runs
    /// let it, also when a run takes longer than the steps come.
    void RecalculateLive();
    void Repaint();
    void Drag(const TDragStep& Step);
    /// Sets the view in place of the drags asked for so far, without repainting.
    void SetView(const TView& View);
    /// The pane's size in its own pixels, drawn at PixelRatio times that resolution.
    void ResizePane(int Width, int Height, double PixelRatio = 1);
    /// What Done is handed: the vector picture, null when a fault or a stop ended its drawing,
    /// and what the window then shows.
    using TVectorDone =
        std::function<void(const TVectorPicture& Picture, const TRunResult& Result)>;
    /// The vector picture at Magnification (TWorkbench::VectorPicture), after the runs asked for
    /// before it; Done gets it on this object's thread, unless Receiver is gone by then.
    void VectorPicture(double Magnification, QObject* Receiver, TVectorDone Done);
    /// Off, it also stops the run under way.
    void SetImmediateCalculating(bool On);
    /// Ends the run under way with "Calculation stopped" and drops the runs asked for.
    void Stop();

    /// Whether asked-for work has not finished yet.
    bool Busy() const { return busy_.load(); }

signals:
    /// A job that runs the program or repaints began on the calculation thread; a stop or a
    /// newer request from now on ends that run.
    void RunStarted();
    /// A run that ended, with a value, an engine error or a fault, as the window shows it.
    void RunFinished(const TRunResult& Result);
    /// The run under way ended on request; the window keeps showing the last complete run.
    void RunStopped(const QString& Message);

private:
    /// A vector picture asked for, and who takes it.
    struct TVectorAsk {
        double Magnification;
        QPointer<QObject> Receiver;
        TVectorDone Done;
    };
    struct TPaneSize {
        int Width, Height;
        double PixelRatio;
    };
    /// Work asked for and not yet begun, merged as requests come.
    struct TJob {
        std::optional<std::string> StartName;
        std::optional<TDocumentSource> Document;
        std::optional<TPaneSize> PaneSize;
        std::optional<bool> Immediate;
        std::optional<TView> View;
        std::vector<TDragStep> Drags;
        bool Recalculate = false;
        /// Asked for by RecalculateLive.
        bool Live = false;
        bool Repaint = false;
        std::vector<TVectorAsk> Vectors;

        bool Runs() const { return StartName || Recalculate || Repaint || !Vectors.empty(); }
        bool Empty() const;
    };
    enum class TStop { None, Superseded, Requested };

    /// Whether a request stops the run under way: when it changes what that run computes, but
    /// a live step not a live run.
    enum class TSupersede { No, Yes, UnlessLive };
    /// Merges a request into the pending job.
    template <class Change> void Ask(Change&& ChangePending, TSupersede Supersedes);
    void StopRunUnderWay(TStop Why);
    void Serve();
    void ServeJobs(std::unique_lock<std::mutex>& Lock);
    std::vector<TVectorPicture> Execute(TJob& Job);
    void Finish(const TJob& Job, std::vector<TVectorPicture> Pictures, bool ModelChanged,
                bool HaltedBefore);
    /// Hands each ask its picture, or a null one, with Shown, what the window shows.
    void Answer(const std::vector<TVectorAsk>& Asks, std::vector<TVectorPicture> Pictures,
                const TRunResult& Shown);

    TWorkbenchOptions options_;
    /// The calculation thread's own workbench, made and freed there; set while it lives.
    TWorkbench* workbench_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    TJob pending_;
    std::optional<TJob> running_;
    TStop stop_ = TStop::None;
    /// What the window shows, as the calculation thread last sent it.
    TRunResult shown_;
    bool quitting_ = false;
    std::atomic<bool> busy_ = false;
    TLargeStackLoop thread_; // last: it starts once everything it uses is there
};
