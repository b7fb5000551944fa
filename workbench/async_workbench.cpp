#include "async_workbench.h"

#include "workbench.h"

namespace {
// What the window shows once a run was stopped: the last complete run's panes, and the stop.
TRunResult Stopped(TRunResult Shown) {
    Shown.ResultText = FaultStopped;
    Shown.ResultIsValue = false;
    Shown.Hint.clear();
    return Shown;
}
} // namespace

bool TAsyncWorkbench::TJob::Empty() const {
    return !StartName && !Document && !PaneSize && !Immediate && !View && Drags.empty() &&
           !Recalculate && !Repaint && Vectors.empty();
}

TAsyncWorkbench::TAsyncWorkbench(const TWorkbenchOptions& Options, QObject* Parent)
    : QObject(Parent), options_(Options), thread_([this] { Serve(); }) {}

TAsyncWorkbench::~TAsyncWorkbench() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        if (running_) StopRunUnderWay(TStop::Superseded);
    }
    changed_.notify_one(); // the thread ends with Serve, and thread_ waits for it
}

template <class Change> void TAsyncWorkbench::Ask(Change&& ChangePending, TSupersede Supersedes) {
    {
        std::lock_guard lock(mutex_);
        ChangePending(pending_);
        busy_ = true;
        const bool stops = Supersedes == TSupersede::Yes ||
                           (Supersedes == TSupersede::UnlessLive && running_ && !running_->Live);
        if (stops && running_ && running_->Runs()) StopRunUnderWay(TStop::Superseded);
    }
    changed_.notify_one();
}

void TAsyncWorkbench::Start(const std::string& NewDocumentName, const TDocument& Document) {
    Ask(
        [&](TJob& job) {
            job.StartName = NewDocumentName;
            job.Document = [Document] { return Document; };
        },
        TSupersede::Yes);
}

void TAsyncWorkbench::SetDocument(TDocumentSource Source) {
    Ask([&](TJob& job) { job.Document = std::move(Source); }, TSupersede::No);
}

void TAsyncWorkbench::SetDocument(TDocument Document) {
    SetDocument([Document = std::move(Document)] { return Document; });
}

void TAsyncWorkbench::Recalculate() {
    Ask(
        [](TJob& job) {
            job.Recalculate = true;
            job.Live = false;
        },
        TSupersede::Yes);
}

void TAsyncWorkbench::RecalculateLive() {
    Ask(
        [](TJob& job) {
            job.Live = !job.Recalculate || job.Live;
            job.Recalculate = true;
        },
        TSupersede::UnlessLive);
}

// A repaint computes what the run under way computes already, unless something changed since.
void TAsyncWorkbench::Repaint() {
    Ask([](TJob& job) { job.Repaint = true; }, TSupersede::No);
}

void TAsyncWorkbench::Drag(const TDragStep& Step) {
    Ask(
        [&](TJob& job) {
            job.Drags.push_back(Step);
            job.Repaint = true;
        },
        TSupersede::Yes);
}

void TAsyncWorkbench::SetView(const TView& View) {
    Ask(
        [&](TJob& job) {
            job.View = View;
            job.Drags.clear();
        },
        TSupersede::Yes);
}

void TAsyncWorkbench::ResizePane(int Width, int Height, double PixelRatio) {
    Ask([&](TJob& job) { job.PaneSize = TPaneSize{Width, Height, PixelRatio}; }, TSupersede::Yes);
}

void TAsyncWorkbench::VectorPicture(double Magnification, QObject* Receiver, TVectorDone Done) {
    Ask([&](TJob& job) { job.Vectors.push_back({Magnification, Receiver, std::move(Done)}); },
        TSupersede::No);
}

void TAsyncWorkbench::SetImmediateCalculating(bool On) {
    Ask([&](TJob& job) { job.Immediate = On; }, TSupersede::No);
    if (!On) Stop();
}

void TAsyncWorkbench::Stop() {
    std::lock_guard lock(mutex_);
    // What changes the view or the document stays; the runs asked for go.
    pending_.StartName.reset();
    pending_.Recalculate = pending_.Repaint = false;
    Answer(std::exchange(pending_.Vectors, {}), {}, Stopped(shown_));
    if (running_ && running_->Runs()) StopRunUnderWay(TStop::Requested);
    busy_ = running_ || !pending_.Empty();
}

// Called with the mutex held. A requested stop is never turned into a superseded one, which
// would run the work again.
void TAsyncWorkbench::StopRunUnderWay(TStop Why) {
    if (stop_ == TStop::Requested) return;
    stop_ = Why;
    workbench_->RequestStop(FaultStopped);
}

void TAsyncWorkbench::Serve() {
    TWorkbench workbench(options_);
    std::unique_lock lock(mutex_);
    workbench_ = &workbench;
    ServeJobs(lock);
    workbench_ = nullptr;
}

// Called with the mutex held, until the owner quits.
void TAsyncWorkbench::ServeJobs(std::unique_lock<std::mutex>& Lock) {
    for (;;) {
        changed_.wait(Lock, [this] { return quitting_ || !pending_.Empty(); });
        if (quitting_) return;
        running_ = std::exchange(pending_, TJob{});
        stop_ = TStop::None;
        workbench_->ClearStopRequest();
        if (running_->Runs()) QMetaObject::invokeMethod(this, [this] { emit RunStarted(); });
        Lock.unlock();
        const uint64_t modelBefore = workbench_->ModelVersion();
        const bool haltedBefore = workbench_->Halted();
        std::vector<TVectorPicture> pictures = Execute(*running_);
        const bool modelChanged = workbench_->ModelVersion() != modelBefore;
        Lock.lock();
        Finish(*running_, std::move(pictures), modelChanged, haltedBefore);
        running_.reset();
        busy_ = !pending_.Empty();
    }
}

// One job is one recalculation for the time limit, so that a stop asked for during it holds to
// its end.
std::vector<TVectorPicture> TAsyncWorkbench::Execute(TJob& Job) {
    const TStopTimer::TBound bound = workbench_->TimeBound();
    if (Job.Immediate) workbench_->SetImmediateCalculating(*Job.Immediate);
    std::optional<TDocument> document;
    if (Job.Document) document = (*Job.Document)();
    // The source may share the editor's text: it goes at once, so that the next edit in the
    // editor need not copy that text. Only a start that gives way hands its document on.
    Job.Document.reset();
    if (document && Job.StartName) Job.Document = [made = *document] { return made; };
    if (document) workbench_->SetDocument(Job.StartName ? *document : std::move(*document));
    if (Job.PaneSize)
        workbench_->ResizePane(Job.PaneSize->Width, Job.PaneSize->Height, Job.PaneSize->PixelRatio);
    if (Job.View) workbench_->SetView(*Job.View);
    for (const TDragStep& step : Job.Drags) workbench_->MoveView(step);
    if (Job.StartName) workbench_->Start(*Job.StartName, document.value_or(TDocument{}));
    if (Job.Recalculate) workbench_->Recalculate();
    if (Job.Repaint) workbench_->Repaint();
    std::vector<TVectorPicture> pictures;
    for (const TVectorAsk& ask : Job.Vectors)
        pictures.push_back(workbench_->VectorPicture(ask.Magnification));
    return pictures;
}

// Called with the mutex held. A superseded job goes back into the pending one, less what it has
// done for good (the view and the settings), and the stop that ended it halts nothing; a stopped
// or complete one is shown.
void TAsyncWorkbench::Finish(const TJob& Job, std::vector<TVectorPicture> Pictures,
                             bool ModelChanged, bool HaltedBefore) {
    if (stop_ == TStop::Superseded) {
        workbench_->SetHalted(HaltedBefore);
        if (!pending_.StartName) pending_.StartName = Job.StartName;
        if (!pending_.Document && Job.StartName) pending_.Document = Job.Document;
        if (!pending_.Recalculate) pending_.Live = Job.Live;
        pending_.Recalculate |= Job.Recalculate;
        pending_.Repaint |= Job.Repaint;
        pending_.Vectors.insert(pending_.Vectors.begin(), Job.Vectors.begin(), Job.Vectors.end());
        return;
    }
    if (stop_ == TStop::Requested) {
        shown_ = Stopped(std::move(shown_));
        shown_.Halted = workbench_->Halted();
        QMetaObject::invokeMethod(this,
                                  [this] { emit RunStopped(QString::fromUtf8(FaultStopped)); });
        return Answer(Job.Vectors, {}, shown_);
    }
    // Handing on the document or a setting alone shows nothing new.
    if (!ModelChanged && !Job.Runs() && !Job.View && Job.Drags.empty()) return;
    // Without a run or a fault the model is as the last complete run left it.
    if (ModelChanged) {
        shown_ = workbench_->Result();
    } else {
        shown_.Picture = workbench_->Picture();
        shown_.View = workbench_->View();
        shown_.Halted = workbench_->Halted();
    }
    QMetaObject::invokeMethod(this, [this, result = shown_] { emit RunFinished(result); });
    Answer(Job.Vectors, std::move(Pictures), shown_);
}

// Called with the mutex held; the answers come later, on this object's thread, in order.
void TAsyncWorkbench::Answer(const std::vector<TVectorAsk>& Asks,
                             std::vector<TVectorPicture> Pictures, const TRunResult& Shown) {
    Pictures.resize(Asks.size());
    for (size_t k = 0; k < Asks.size(); ++k)
        QMetaObject::invokeMethod(
            this,
            [ask = Asks[k], picture = std::move(Pictures[k]), result = Shown] {
                if (ask.Receiver) ask.Done(picture, result);
            },
            Qt::QueuedConnection);
}
