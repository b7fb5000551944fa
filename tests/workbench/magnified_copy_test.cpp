#include "magnified_copy.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

namespace {
// Not a colour of the grid or its labels.
constexpr QRgb Magenta = 0xFFFF00FF;

TEST(MagnifiedView, MagnifiesAboutTheTopLeftCornerAndKeepsTheAngle) {
    const TView view{20, 125.5, 40, -2.5, 0.25};
    const TView magnified = MagnifiedView(view, 7);
    EXPECT_EQ(magnified.OriginX, 140);
    EXPECT_EQ(magnified.OriginY, 878.5);
    EXPECT_EQ(magnified.ScaleX, 280);
    EXPECT_EQ(magnified.ScaleY, -17.5);
    EXPECT_EQ(magnified.Angle, 0.25);
}

// A 40 x 30 pane with the origin at (10, 15), five pixels to the world unit.
struct PaneGraph {
    TGraph Graph;
    TPaneView Pane{TView{10, 15, 5, 5, 0}, 40, 30};
    PaneGraph() {
        MagnifyPane(Graph, Pane, 1);
        Repaint();
    }
    void Repaint() {
        Graph.DrawGrid();
        PlotLine();
    }
    // A magenta line from world (0, 0) to (2, 0), then the pen black again for the axes.
    void PlotLine() {
        Graph.PenUp = true;
        Graph.CColor(0xFF00FF);
        Graph.CPoint(0, 0);
        Graph.CPoint(2, 0);
        Graph.CColor(0);
    }
};

// The pane set up to be drawn seven times as finely: the same world on seven times the pixels.
TEST(MagnifyPane, DrawsTheWholeViewAtSevenTimesTheResolution) {
    PaneGraph pane;
    ASSERT_EQ(InkBounds(pane.Graph.Bitmap, Magenta), QRect(10, 15, 10, 1));
    MagnifyPane(pane.Graph, pane.Pane, 7);
    pane.Repaint();
    EXPECT_EQ(pane.Graph.Bitmap.size(), QSize(280, 210));
    EXPECT_EQ(InkBounds(pane.Graph.Bitmap, Magenta), QRect(70, 105, 70, 1));
    EXPECT_EQ(pane.Graph.Bitmap.logicalDpiX(), 96);
}
} // namespace
