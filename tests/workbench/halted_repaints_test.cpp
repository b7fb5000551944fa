// After a run was stopped or met the time limit, moving the view draws the grid alone and runs
// nothing until the text changes or a calculation is asked for; every other ending repaints as
// before. What the run printed and assigned stays shown in every case.
#include "async_workbench.h"
#include "fault_texts.h"
#include "picture_probe.h"
#include "workbench.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Rows = TVariableRows;

constexpr auto LongLimit = std::chrono::seconds(60);
constexpr int WaitMs = 20000;
constexpr QRgb Magenta = 0xFFFF00FF;
const std::string Name = "/home/user/Untitled1.tlw";
// Prints, assigns and plots a magenta line, the pen black again for the axes, then ends as the
// case says.
const std::string Plotted =
    "Out(1); a := 2; Color(1, 0, 1); Point(0, 0); Point(2, 1); Color(0, 0, 0); ";

TWorkbenchOptions Options(std::chrono::milliseconds limit, size_t recordLimit = 2'000'000) {
    TWorkbenchOptions options{"", "/opt/tallywick/StdLib.tlw", limit, ".", 120, 90};
    options.PlotRecordLimit = recordLimit;
    return options;
}

bool ShowsThePlot(const QImage& Picture) {
    return CountPixels(Picture, Magenta) > 0;
}

// What the pane shows after a drag: the plot over the grid, the grid alone, or the picture as it
// was, since a fault shows no picture.
enum class Shown { Plot, Grid, Unchanged };

struct Ending {
    const char* Name;
    std::string Program;
    std::chrono::milliseconds Limit;
    std::string Result;
    bool Halts;
    // Runs that a drag costs afterwards: none for a replay or a halt, one for a fault.
    uint64_t RunsOfADrag;
    Shown AfterADrag;
};

// The start-up run, as the window and the batch mode make it, within one time limit.
const Ending Endings[] = {
    {"value", Plotted + "a + 1", LongLimit, "3", false, 0, Shown::Plot},
    {"engine error", Plotted + "a / 0", LongLimit, "Division by zero", false, 0, Shown::Plot},
    {"floating-point fault", Plotted + "Ln(0)", LongLimit, "Floating point division by zero", false,
     1, Shown::Unchanged},
    {"stack overflow", "r(x) = r(x); " + Plotted + "r(1)", LongLimit, "Stack overflow", false, 1,
     Shown::Unchanged},
    {"time limit", Plotted + "While(1, a := a)", std::chrono::milliseconds(200),
     "Calculation time limit exceeded", true, 0, Shown::Grid},
};

TEST(HaltedRepaints, OnlyAStopOrTheTimeLimitHaltsTheRepaints) {
    for (const Ending& e : Endings) {
        SCOPED_TRACE(e.Name);
        TWorkbench w(Options(e.Limit));
        w.Start(Name, {Name, e.Program});
        EXPECT_EQ(w.Result().ResultText, e.Result);
        EXPECT_EQ(w.Result().Output, "1; \r\n");
        EXPECT_EQ(w.Result().Variables, (Rows{{"a", "2"}}));
        EXPECT_EQ(w.Halted(), e.Halts);
        const uint64_t runs = w.RunCount();
        const TView before = w.View();
        const QImage picture = w.Picture();
        w.Drag(WheelStep(30, 40, 1));
        EXPECT_EQ(w.RunCount() - runs, e.RunsOfADrag);
        const TRunResult moved = w.Result();
        EXPECT_EQ(moved.Halted, e.Halts);
        EXPECT_EQ(moved.View.ScaleX, before.ScaleX * ZoomFactor);
        EXPECT_EQ(moved.ResultText, e.Result);
        EXPECT_EQ(moved.Output, "1; \r\n");
        EXPECT_EQ(moved.Variables, (Rows{{"a", "2"}}));
        if (e.AfterADrag == Shown::Unchanged) {
            EXPECT_TRUE(moved.Picture == picture);
            continue;
        }
        EXPECT_GT(CountPixels(moved.Picture, Grey), 0);
        EXPECT_EQ(ShowsThePlot(moved.Picture), e.AfterADrag == Shown::Plot);
    }
}

// A stop of the repaint's replay halts as a stop of the run does; resizing and vector pictures
// draw the grid alone then too.
TEST(HaltedRepaints, AStoppedRepaintHaltsResizesAndVectorPictures) {
    TWorkbench w(Options(LongLimit));
    w.Start(Name, {Name, Plotted + "a"});
    ASSERT_TRUE(ShowsThePlot(w.Picture()));
    w.RequestStop(FaultStopped);
    w.Repaint();
    w.ClearStopRequest();
    ASSERT_TRUE(w.Halted());
    const uint64_t runs = w.RunCount();
    w.ResizePane(100, 80);
    w.Repaint();
    EXPECT_EQ(w.Picture().size(), QSize(100, 80));
    EXPECT_FALSE(ShowsThePlot(w.Picture()));
    const TVectorPicture vector = w.VectorPicture(2);
    EXPECT_FALSE(vector.Labels.empty());
    EXPECT_TRUE(vector.Strokes.empty());
    EXPECT_EQ(w.RunCount(), runs);
    EXPECT_EQ(w.Result().ResultText, "Calculation stopped");
}

// The halt lasts until the text changes or a calculation is asked for, which runs the program
// again (and the runaway meets the limit again); a new name for the same text is no change of it.
TEST(HaltedRepaints, ANewTextOrACalculationEndsTheHalt) {
    struct Case {
        const char* Name;
        std::function<void(TWorkbench&)> Do;
        bool Runs, Halted;
    } cases[] = {
        {"recalculate", [](TWorkbench& w) { w.Recalculate(); }, true, true},
        {"new text",
         [](TWorkbench& w) {
             w.SetDocument({Name, Plotted + "5"});
             w.Repaint();
         },
         true, false},
        {"new name",
         [](TWorkbench& w) {
             w.SetDocument({"/home/user/saved.tlw", Plotted + "While(1, a := a)"});
             w.Repaint();
         },
         false, true},
        {"immediate calculation off and on",
         [](TWorkbench& w) {
             w.SetImmediateCalculating(false);
             w.SetImmediateCalculating(true);
             w.Repaint();
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TWorkbench w(Options(std::chrono::milliseconds(100)));
        w.Start(Name, {Name, Plotted + "While(1, a := a)"});
        ASSERT_TRUE(w.Halted());
        const uint64_t runs = w.RunCount();
        c.Do(w);
        EXPECT_EQ(w.RunCount() > runs, c.Runs);
        EXPECT_EQ(w.Halted(), c.Halted);
    }
}

void WaitUntilIdle(const TAsyncWorkbench& w) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Busy(); }, WaitMs));
    QCoreApplication::processEvents();
}

TRunResult LastResult(const QSignalSpy& spy) {
    return spy.last().at(0).value<TRunResult>();
}

// On the calculation thread, a wheel step after a stop comes back at once with the grid alone: a
// run of the program would go on for a minute. The panes keep the last complete run.
TEST(HaltedRepaints, AfterAStopAWheelStepRunsNothing) {
    TAsyncWorkbench w(Options(LongLimit));
    QSignalSpy finished(&w, &TAsyncWorkbench::RunFinished);
    QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
    w.Start(Name, {Name, "Out(0); b := 1"});
    WaitUntilIdle(w);
    w.SetDocument(TDocument{Name, Plotted + "While(1, a := a)"});
    w.Recalculate();
    ASSERT_TRUE(started.wait(WaitMs));
    w.Stop();
    WaitUntilIdle(w);
    w.Drag(WheelStep(30, 40, 1));
    WaitUntilIdle(w);
    ASSERT_FALSE(w.Busy());
    const TRunResult shown = LastResult(finished);
    EXPECT_TRUE(shown.Halted);
    EXPECT_EQ(shown.ResultText, "Calculation stopped");
    EXPECT_EQ(shown.Output, "0; \r\n");
    EXPECT_EQ(shown.Variables, (Rows{{"b", "1"}}));
    EXPECT_EQ(shown.View.ScaleX, 40 * ZoomFactor);
    EXPECT_FALSE(ShowsThePlot(shown.Picture));
    // A calculation asked for runs the program again.
    started.clear();
    w.Recalculate();
    ASSERT_TRUE(started.wait(WaitMs));
    EXPECT_TRUE(w.Busy());
    w.Stop();
    WaitUntilIdle(w);
}

// A drag that takes the place of a repaint's run stops that run without halting: the repaint
// asked for again runs the program and shows the plot.
TEST(HaltedRepaints, ARunThatGaveWayHaltsNothing) {
    // A record of four calls cannot hold the plot: every repaint runs the program, for a while.
    TAsyncWorkbench w(Options(LongLimit, 4));
    QSignalSpy finished(&w, &TAsyncWorkbench::RunFinished);
    QSignalSpy started(&w, &TAsyncWorkbench::RunStarted);
    w.SetDocument(
        TDocument{Name, Plotted + "Point(3, 0); i := 0; While(i < 30000000, i := i + 1)"});
    w.Recalculate();
    WaitUntilIdle(w);
    started.clear();
    w.Drag(WheelStep(30, 40, 1));
    ASSERT_TRUE(started.wait(WaitMs));
    w.Drag(WheelStep(30, 40, -1));
    WaitUntilIdle(w);
    const TRunResult shown = LastResult(finished);
    EXPECT_FALSE(shown.Halted);
    EXPECT_EQ(shown.ResultText, "30000000");
    EXPECT_EQ(shown.View.ScaleX, 40);
    EXPECT_TRUE(ShowsThePlot(shown.Picture));
}

} // namespace
