// The workbench on its calculation thread: complete runs come back exactly as the synchronous
// workbench computes them; a newer request or a stop ends a run under way at once, and nothing of
// an ended run ever comes back.
#include "async_workbench.h"
#include "run_result_expectations.h"
#include "workbench.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Far above what any run here needs: a run that reaches it was not stopped.
constexpr auto LongLimit = std::chrono::seconds(60);
constexpr int WaitMs = 20000;

const char* const Runaway = "i := 0; While(1, i := i + 1)";

TWorkbenchOptions Options(std::chrono::milliseconds limit = LongLimit) {
    return {"f(x) = x * 2;\r\n", "/opt/tallywick/StdLib.tlw", limit, ".", 120, 90};
}

TDocument Doc(std::string text) {
    return {"/home/user/Untitled1.tlw", std::move(text)};
}

void WaitUntilIdle(const TAsyncWorkbench& w) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Busy(); }, WaitMs));
    QCoreApplication::processEvents(); // what the thread sent before it went idle
}

// A run that began on the calculation thread: what a stop or an edit then ends.
void WaitForRunStart(QSignalSpy& started) {
    ASSERT_TRUE(started.wait(WaitMs));
}

TRunResult LastResult(const QSignalSpy& spy) {
    return spy.last().at(0).value<TRunResult>();
}

TEST(AsyncWorkbench, ACompleteRunShowsWhatTheSynchronousOneShows) {
    const char* const documents[] = {
        "a := 2; b := f(a) + 1; Out(\"b=\", b); b",
        "Color(1, 0, 0); Point(0, 0); Point(1, 1); Color(0, 0, 1); Point(2, 0)",
        "Point(0, 0); Point(1, 1); Ln(0)",
        "x := 1/0; Out(x); Point(x, x); Point(0, 0)",
        "Point(10^30, 0)",
        "a := 1; (",
        "Out(1); Break(0); Point(1, 1); Point(2, 0); 5",
    };
    TWorkbench sync(Options());
    TAsyncWorkbench async(Options());
    QSignalSpy finished(&async, &TAsyncWorkbench::RunFinished);
    sync.Start("/home/user/Untitled1.tlw", Doc(""));
    async.Start("/home/user/Untitled1.tlw", Doc(""));
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        sync.SetDocument(Doc(document));
        sync.Recalculate();
        async.SetDocument(Doc(document));
        async.Recalculate();
        WaitUntilIdle(async);
        ASSERT_FALSE(finished.isEmpty());
        ExpectSameResult(LastResult(finished), sync.Result());
        sync.Drag({gmRotate, 0, 10, 0, 0, false});
        async.Drag({gmRotate, 0, 10, 0, 0, false});
        WaitUntilIdle(async);
        ExpectSameResult(LastResult(finished), sync.Result());
    }
}

// Each program would run until the time limit; a stop ends it at once, shows that it stopped,
// and the engine calculates the next edit as usual.
TEST(AsyncWorkbench, StopEndsARunWithoutEnd) {
    const std::string deep(200000, '(');
    const char* const documents[] = {
        Runaway,
        "h(x) = If(x > 0, h(x - 1) + h(x - 1), 1); h(60)",
        "g(n) = If(n > 0, g(n - 1) + 1, 0); While(1, a := g(5000))",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        TAsyncWorkbench w(Options());
        QSignalSpy finished(&w, &TAsyncWorkbench::RunFinished);
        QSignalSpy stopped(&w, &TAsyncWorkbench::RunStopped);
        QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
        w.SetDocument(Doc(document));
        w.Recalculate();
        WaitForRunStart(started);
        ASSERT_TRUE(w.Busy());
        w.Stop();
        WaitUntilIdle(w);
        ASSERT_EQ(stopped.size(), 1);
        EXPECT_EQ(stopped.first().at(0).toString(), "Calculation stopped");
        EXPECT_TRUE(finished.isEmpty());
        w.SetDocument(Doc("1 + 1"));
        w.Recalculate();
        WaitUntilIdle(w);
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(LastResult(finished).ResultText, "2");
    }
}

// However a run ends, the window shows what it printed and assigned; a stop leaves the panes as
// the last complete run left them. The start holds its runs and its repaint within one time
// limit, so the limit strikes before the repaint, which must not run the program again from
// nothing.
TEST(AsyncWorkbench, EveryEndingShowsWhatTheRunPrintedAndAssigned) {
    using Rows = TVariableRows;
    struct Case {
        const char* Name;
        const char* Program;
        bool Stop;
        // Short only where the limit is the ending: a loaded machine may take longer for the
        // others.
        std::chrono::milliseconds Limit;
        std::string Result, Output;
        Rows Variables;
    } cases[] = {
        {"value", "Out(1); a := 2; a + 1", false, LongLimit, "3", "1; \r\n", {{"a", "2"}}},
        {"engine error",
         "Out(1); a := 2; a / 0",
         false,
         LongLimit,
         "Division by zero",
         "1; \r\n",
         {{"a", "2"}}},
        {"floating-point fault",
         "Out(1); a := 2; Ln(0)",
         false,
         LongLimit,
         "Floating point division by zero",
         "1; \r\n",
         {{"a", "2"}}},
        {"stack overflow",
         "r(x) = r(x); Out(1); a := 2; r(1)",
         false,
         LongLimit,
         "Stack overflow",
         "1; \r\n",
         {{"a", "2"}}},
        // The limit ends a loop that runs in registers: the value it assigned shows.
        {"time limit",
         "Out(1); a := 1; While(1, a := 2)",
         false,
         std::chrono::milliseconds(200),
         "Calculation time limit exceeded",
         "1; \r\n",
         {{"a", "2"}}},
        {"stop",
         "Out(1); a := 2; While(1, a := a)",
         true,
         LongLimit,
         "Calculation stopped",
         "0; \r\n",
         {{"b", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAsyncWorkbench w(Options(c.Limit));
        QSignalSpy finished(&w, &TAsyncWorkbench::RunFinished);
        QSignalSpy stopped(&w, &TAsyncWorkbench::RunStopped);
        w.Start("/home/user/Untitled1.tlw", Doc("Out(0); b := 1"));
        WaitUntilIdle(w);
        QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
        w.Start("/home/user/Untitled1.tlw", Doc(c.Program));
        if (c.Stop) {
            WaitForRunStart(started);
            w.Stop();
        }
        WaitUntilIdle(w);
        ASSERT_FALSE(finished.isEmpty());
        const TRunResult shown = LastResult(finished);
        EXPECT_EQ(stopped.isEmpty() ? shown.ResultText
                                    : stopped.last().at(0).toString().toStdString(),
                  c.Result);
        EXPECT_EQ(shown.Output, c.Output);
        EXPECT_EQ(shown.Variables, c.Variables);
    }
}

// A stop asked for before the compilation ends the parser's descent: a directive at the end
// of the text is never reached.
TEST(AsyncWorkbench, StopEndsALongCompilation) {
    TWorkbench w(Options());
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "a := a + 1; ";
    w.SetDocument(Doc(text + "#out(compiled)"));
    w.RequestStop(FaultStopped);
    w.Recalculate();
    EXPECT_EQ(w.Model().ResultText, "Calculation stopped");
    EXPECT_EQ(w.Model().OutputText(), "");
    w.ClearStopRequest();
    w.Recalculate();
    EXPECT_EQ(w.Model().OutputText(), "compiled");
}

// Edits made while a run goes on stop it; of all the texts only the newest is calculated to
// its end, and what the stopped runs produced never comes back.
TEST(AsyncWorkbench, EditsDuringARunCoalesceIntoTheNewest) {
    TAsyncWorkbench w(Options());
    QSignalSpy finished(&w, &TAsyncWorkbench::RunFinished);
    QSignalSpy stopped(&w, &TAsyncWorkbench::RunStopped);
    QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
    w.SetDocument(Doc(Runaway));
    w.Recalculate();
    WaitForRunStart(started);
    for (int k = 1; k <= 10; ++k) {
        w.SetDocument(Doc("Out(\"stale\"); " + std::string(Runaway) + " + " + std::to_string(k)));
        w.Recalculate();
    }
    w.SetDocument(Doc("Out(\"newest\"); 42"));
    w.Recalculate();
    WaitUntilIdle(w);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(LastResult(finished).ResultText, "42");
    EXPECT_EQ(LastResult(finished).Output, "newest\r\n");
    EXPECT_TRUE(stopped.isEmpty());
}

// Drag steps during a slow repaint stop it and are applied together: the view comes out as the
// same steps one by one give it.
TEST(AsyncWorkbench, DragStepsDuringARunCoalesce) {
    TWorkbench sync(Options());
    TAsyncWorkbench async(Options(std::chrono::milliseconds(300)));
    QSignalSpy finished(&async, &TAsyncWorkbench::RunFinished);
    async.SetDocument(Doc(Runaway));
    async.Recalculate();
    for (int k = 1; k <= 5; ++k) {
        const TDragStep step{gmMove, 10 * k, k, 10 * (k - 1), k - 1, false};
        async.Drag(step);
        sync.MoveView(step);
    }
    WaitUntilIdle(async);
    ASSERT_FALSE(finished.isEmpty());
    const TView view = LastResult(finished).View;
    EXPECT_EQ(view.OriginX, sync.View().OriginX);
    EXPECT_EQ(view.OriginY, sync.View().OriginY);
    EXPECT_EQ(LastResult(finished).ResultText, "Calculation time limit exceeded");
}

// Switching immediate calculation off stops the run under way.
TEST(AsyncWorkbench, ImmediateCalculationOffStopsTheRun) {
    TAsyncWorkbench w(Options());
    QSignalSpy stopped(&w, &TAsyncWorkbench::RunStopped);
    QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
    w.SetDocument(Doc(Runaway));
    w.Recalculate();
    WaitForRunStart(started);
    w.SetImmediateCalculating(false);
    WaitUntilIdle(w);
    EXPECT_EQ(stopped.size(), 1);
}

} // namespace

namespace {

// The steps of a dragged number let a run that such a step began finish, so that its picture
// shows; of the steps that came meanwhile only the newest is calculated. An edit still stops it.
TEST(AsyncWorkbench, LiveStepsLetTheLiveRunFinishAndKeepTheNewest) {
    TAsyncWorkbench w(Options());
    QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
    QSignalSpy finished(&w, &TAsyncWorkbench::RunFinished);
    w.Start("/home/user/Untitled1.tlw", Doc(""));
    WaitUntilIdle(w);
    finished.clear();
    started.clear();
    w.SetDocument(Doc("i := 0; While(i < 20000000, i := i + 1); i"));
    w.RecalculateLive();
    WaitForRunStart(started);
    for (const char* step : {"1", "2", "3"}) {
        w.SetDocument(Doc(step));
        w.RecalculateLive();
    }
    WaitUntilIdle(w);
    ASSERT_EQ(finished.size(), 2);
    EXPECT_EQ(finished.at(0).at(0).value<TRunResult>().ResultText, "20000000");
    EXPECT_EQ(LastResult(finished).ResultText, "3");

    finished.clear();
    started.clear();
    w.SetDocument(Doc(Runaway));
    w.RecalculateLive();
    WaitForRunStart(started);
    w.SetDocument(Doc("4"));
    w.Recalculate();
    WaitUntilIdle(w);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(LastResult(finished).ResultText, "4");

    QSignalSpy stopped(&w, &TAsyncWorkbench::RunStopped);
    started.clear();
    w.SetDocument(Doc(Runaway));
    w.RecalculateLive();
    WaitForRunStart(started);
    w.Stop();
    WaitUntilIdle(w);
    EXPECT_EQ(stopped.size(), 1) << "a stop ends a live run as any other";
}

} // namespace
