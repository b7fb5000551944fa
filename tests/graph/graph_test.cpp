/*
 * Checks how points, breaks and colour changes become pixels, by counting pixels of one colour in
 * chosen rectangles. The usual start is a 156 x 251 pane whose view puts the world origin on pixel
 * (20, 126) at 40 pixels a unit, so expected places can be worked out by hand: (1, 1) is (60, 86).
 * A line paints its start but not its end pixel, which explains the counts. Some tests send the
 * pen far outside the picture and check what remains inside.
 */
#include "graph.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// A QRgb holds opaque alpha, then red, green and blue from the high byte down, while the graph's
// own colours keep red in the low byte.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// A graph as the window sets it up over a 156 x 251 pane, with a white picture and the pen
// lifted as the cycle leaves it before a run.
struct CreatedGraph {
    TGraph Graph;
    CreatedGraph() {
        Graph.Resize(156, 251);
        Graph.SetPaintBoxSize(156, 251);
        // Half of 251 rows. World y = 0 then lands on 125.5, which rounds to the even row 126.
        Graph.View.OriginY = 125.5;
        Graph.Bitmap.fill(Qt::white);
        // A new graph has its pen down, so without this the first CPoint would end a line instead
        // of starting one.
        Graph.PenUp = true;
    }
};

TEST(Graph, StartsAsAWhite800By600PictureAt96Dpi) {
    const TGraph graph;
    EXPECT_EQ(graph.Bitmap.size(), QSize(800, 600));
    EXPECT_EQ(graph.Bitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(graph.Bitmap.logicalDpiX(), 96);
    EXPECT_EQ(graph.Bitmap.logicalDpiY(), 96);
    EXPECT_EQ(CountPixels(graph.Bitmap, White), 800 * 600);
    EXPECT_EQ(graph.PenColor(), 0u);
    EXPECT_FALSE(graph.PenUp);
}

TEST(Graph, ResizeKeepsWhatFitsAndTheResolution) {
    TGraph graph;
    graph.MoveTo({10, 10});
    graph.LineTo({20, 10});
    graph.Resize(15, 30);
    EXPECT_EQ(graph.Bitmap.size(), QSize(15, 30));
    EXPECT_EQ(graph.Bitmap.logicalDpiY(), 96);
    // The line painted columns 10 to 19; a width of 15 keeps 10 to 14.
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 5);
    graph.Resize(0, 30);
    EXPECT_TRUE(graph.Bitmap.isNull());
    // With no picture left a line must still move the pen, since the next one starts there.
    graph.LineTo({5, 5});
    EXPECT_EQ(graph.PenPos(), (TPixel{5, 5}));
}

TEST(Graph, SinglePointPaintsNothing) {
    CreatedGraph created;
    created.Graph.CPoint(0, 0);
    EXPECT_EQ(CountPixels(created.Graph.Bitmap, White), 156 * 251);
    EXPECT_FALSE(created.Graph.PenUp);
    EXPECT_EQ(created.Graph.PenPos(), (TPixel{20, 126}));
}

TEST(Graph, DiagonalMissesItsEndPixel) {
    CreatedGraph created;
    TGraph& graph = created.Graph;
    graph.CPoint(0, 0);
    graph.CPoint(1, 1);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(graph.Bitmap.pixel(20 + k, 126 - k), Black) << k;
    EXPECT_EQ(graph.Bitmap.pixel(60, 86), White);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 40);
}

// Plots a program: a point, a colour (Value >= 0 in Color) or a pen-up (Break).
struct Step {
    Extended X = 0, Y = 0;
    // -1 marks a step that sets no colour; the 64-bit type leaves every uint32_t value, black's 0
    // included, free as a colour.
    int64_t Color = -1;
    bool Break = false;
};

Step P(Extended X, Extended Y) {
    return {X, Y};
}
Step C(uint32_t Value) {
    return {0, 0, Value};
}
Step B() {
    return {0, 0, -1, true};
}

QImage Plot(const std::vector<Step>& Program) {
    CreatedGraph created;
    for (const Step& step : Program) {
        // A break carries Color -1 just as a point does, so it has to be told apart first.
        if (step.Break)
            created.Graph.CBreak();
        else if (step.Color >= 0)
            created.Graph.CColor(uint32_t(step.Color));
        else
            created.Graph.CPoint(step.X, step.Y);
    }
    return created.Graph.Bitmap;
}

TEST(Graph, BreakStartsANewLine) {
    const QImage picture = Plot({P(0, 0), P(1, 0), B(), P(1, 1), P(2, 1)});
    EXPECT_EQ(CountPixels(picture, Black, QRect(20, 126, 40, 1)), 40);
    EXPECT_EQ(CountPixels(picture, Black, QRect(60, 86, 40, 1)), 40);
    EXPECT_EQ(CountPixels(picture, Black), 80);
}

TEST(Graph, SeveralBreaksActAsOne) {
    const QImage once = Plot({P(0, 0), P(1, 0), B(), P(1, 1), P(2, 1)});
    EXPECT_EQ(Plot({P(0, 0), P(1, 0), B(), B(), B(), P(1, 1), P(2, 1)}), once);
    // Without a break, (60, 126) and (60, 86) are joined by an upright line that the other plots
    // lack.
    EXPECT_NE(Plot({P(0, 0), P(1, 0), P(1, 1), P(2, 1)}), once);
}

TEST(Graph, ColourTakesEffectForLaterLines) {
    // 0x0000FF is red, 0xFF0000 blue: red sits in the low byte.
    const QImage picture = Plot({P(0, 0), P(1, 0), C(0x0000FF), P(2, 0), C(0xFF0000), P(3, 0)});
    EXPECT_EQ(CountPixels(picture, Black, QRect(20, 126, 40, 1)), 40);
    EXPECT_EQ(CountPixels(picture, Red, QRect(60, 126, 40, 1)), 40);
    EXPECT_EQ(CountPixels(picture, Blue, QRect(100, 126, 40, 1)), 40);
}

TEST(Graph, PointBeyond64BitsDrawsToTheEdgeAndHoldsThePen) {
    CreatedGraph created;
    TGraph& graph = created.Graph;
    graph.CPoint(0, 0);
    graph.CPoint(1, 0);
    graph.CPoint(1e30L, 0);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(20, 126, 136, 1)), 136);
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 136);
    EXPECT_EQ(graph.PenPos(), graph.WorldToScreen(1e30L, 0));
}

TEST(Graph, FarPointsAreClippedAndThePenKeepsTheTrueEnd) {
    CreatedGraph created;
    TGraph& graph = created.Graph;
    graph.View = TView{0, 0, 1, 1, 0};
    graph.CPoint(0, 0);
    // World y runs up the screen at 1 pixel a unit, so -1e15 is row 1e15 and the line follows x =
    // y until it leaves the picture after column 155.
    graph.CPoint(1e15L, -1e15L);
    EXPECT_EQ(graph.PenPos(), (TPixel{1000000000000000, 1000000000000000}));
    EXPECT_EQ(CountPixels(graph.Bitmap, Black), 156);
    for (int k = 0; k < 156; ++k) EXPECT_EQ(graph.Bitmap.pixel(k, k), Black) << k;
    // Back along the same diagonal: its end, the origin, stays unpainted.
    graph.CColor(0x0000FF);
    graph.CPoint(0, 0);
    EXPECT_EQ(CountPixels(graph.Bitmap, Red), 155);
    EXPECT_EQ(graph.Bitmap.pixel(0, 0), Black);
}

TEST(Graph, LineFromBeyondThirtyTwoBitsComesInAtTheRightSlope) {
    CreatedGraph created;
    TGraph& graph = created.Graph;
    graph.View = TView{0, 0, 1, -1, 0};
    graph.CPoint(3e9L, 1e9L);
    graph.CPoint(0, 0);
    for (int x = 1; x < 156; ++x) {
        // The row is x / 3 rounded to nearest: x = 4 gives 1, x = 5 gives 2. Thirds leave no ties.
        const int y = (x + 1) / 3;
        EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(x, 0, 1, 251)), 1) << x;
        EXPECT_EQ(InkBounds(graph.Bitmap, Black, QRect(x, 0, 1, 251)).top(), y) << x;
    }
    EXPECT_EQ(graph.Bitmap.pixel(0, 0), White);
}

TEST(Graph, PlottedLinesLieOverTheGrid) {
    CreatedGraph created;
    TGraph& graph = created.Graph;
    graph.DrawGrid();
    graph.CPoint(0, 1);
    graph.CPoint(1, 1);
    // The plotted line lies over the grid line at y = 1.
    EXPECT_EQ(CountPixels(graph.Bitmap, Black, QRect(21, 86, 39, 1)), 39);
}
} // namespace
