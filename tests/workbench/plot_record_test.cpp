// The record of a run's plotting calls: replayed, it draws what the calls drew, in their order;
// it looks for a stop at a steady pace and ends at one; calls past its limit are not kept.
#include "fault_texts.h"
#include "picture_probe.h"
#include "plot_record.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A 60 x 40 graph with the origin at (10, 20), ten pixels to the unit.
TGraph SmallGraph() {
    TGraph graph;
    graph.Resize(60, 40);
    graph.SetPaintBoxSize(60, 40);
    graph.View = TView{10, 20, 10, 10, 0};
    graph.PenUp = true;
    return graph;
}

// Calls made on a record and on a graph alike.
struct Plotter {
    TPlotRecord& Record;
    TGraph& Graph;
    void Point(Extended x, Extended y) {
        Record.Point(x, y);
        Graph.CPoint(x, y);
    }
    void Color(uint32_t value) {
        Record.Color(value);
        Graph.CColor(value);
    }
    void Break() {
        Record.Break();
        Graph.CBreak();
    }
};

TEST(PlotRecord, ReplayDrawsWhatTheCallsDrew) {
    TPlotRecord record(100);
    TGraph direct = SmallGraph(), replayed = SmallGraph();
    Plotter plot{record, direct};
    plot.Point(0, 0);
    plot.Point(1.25L, 1.0L / 3);
    plot.Color(0x0000FF);
    plot.Point(2, -1);
    plot.Break();
    plot.Point(3, 0);
    plot.Point(4, 1.75L);
    plot.Color(0xFF8000);
    ASSERT_TRUE(record.Complete());
    int checks = 0;
    record.Replay(replayed, [&] { ++checks; });
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(replayed.Bitmap == direct.Bitmap);
    EXPECT_EQ(replayed.PenColor(), direct.PenColor());
    EXPECT_EQ(replayed.PenPos(), direct.PenPos());
    EXPECT_EQ(replayed.PenUp, direct.PenUp);
    EXPECT_GT(CountPixels(replayed.Bitmap, qRgb(0xFF, 0, 0)), 0);
}

// The stop check comes before the first call, also of an empty record, and after every
// CallsPerStopCheck calls; what it throws ends the replay there.
TEST(PlotRecord, StopChecksComeAtASteadyPace) {
    constexpr size_t Every = TPlotRecord::CallsPerStopCheck;
    const struct {
        size_t Calls;
        int Checks;
    } cases[] = {{0, 1}, {1, 1}, {Every, 1}, {Every + 1, 2}, {3 * Every + 5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Calls);
        TPlotRecord record(c.Calls);
        for (size_t i = 0; i < c.Calls; ++i) record.Point(Extended(i % 5), 0);
        TGraph graph = SmallGraph();
        int checks = 0;
        record.Replay(graph, [&] { ++checks; });
        EXPECT_EQ(checks, c.Checks);
    }
    TPlotRecord record(3 * Every);
    for (size_t i = 0; i < 3 * Every; ++i) record.Point(Extended(i), 0);
    TGraph graph = SmallGraph();
    int checks = 0;
    const auto stopSecond = [&] {
        if (++checks == 2) throw EFault(FaultStopped);
    };
    EXPECT_THROW(record.Replay(graph, stopSecond), EFault);
    EXPECT_EQ(graph.PenPos(), graph.WorldToScreen(Extended(Every - 1), 0));
}

// A point that no pixel holds replays like any other: the line towards it and the pen at it.
TEST(PlotRecord, AFarPointReplaysAsDrawn) {
    TPlotRecord record(10);
    TGraph direct = SmallGraph(), replayed = SmallGraph();
    Plotter plot{record, direct};
    plot.Point(0, 0);
    plot.Point(1, 1);
    plot.Point(1e30L, 0);
    plot.Color(0x00FF00);
    plot.Point(2, -1);
    record.Replay(replayed, [] {});
    EXPECT_TRUE(replayed.Bitmap == direct.Bitmap);
    EXPECT_EQ(replayed.PenPos(), replayed.WorldToScreen(2, -1));
    EXPECT_EQ(replayed.PenColor(), 0x00FF00u);
    EXPECT_GT(CountPixels(replayed.Bitmap, qRgb(0, 0xFF, 0)), 0);
}

// Calls beyond the limit leave the record incomplete until it is cleared.
TEST(PlotRecord, CallsBeyondTheLimitLeaveItIncomplete) {
    TPlotRecord record(2);
    record.Point(0, 0);
    record.Break();
    EXPECT_TRUE(record.Complete());
    record.Color(1);
    EXPECT_FALSE(record.Complete());
    record.Clear();
    EXPECT_TRUE(record.Complete());
    record.Point(0, 0);
    record.Point(1, 0);
    EXPECT_TRUE(record.Complete());
}

} // namespace
