#include "fault_texts.h"
#include "magnified_copy.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

TEST(DrawMagnified, DrawsTheWholeViewAtSevenTimesTheResolution) {
    PaneGraph pane;
    ASSERT_EQ(InkBounds(pane.Graph.Bitmap, Magenta), QRect(10, 15, 10, 1));
    const QImage copy = DrawMagnified(pane.Graph, pane.Pane, 7, [&] { pane.Repaint(); });
    EXPECT_EQ(copy.size(), QSize(280, 210));
    EXPECT_EQ(InkBounds(copy, Magenta), QRect(70, 105, 70, 1));
    EXPECT_EQ(copy.logicalDpiX(), 96);
}

// However the drawing of the copy ends, the pane's picture, size, view and pixel ratio are as
// before; the copy's labels have the pane's size whatever the screen's pixels.
TEST(DrawMagnified, PutsThePictureThePanesSizeAndTheViewBack) {
    struct Case {
        std::string Name;
        bool Fails;
    };
    for (const Case& c : {Case{"Drawn", false}, Case{"RunFails", true}}) {
        SCOPED_TRACE(c.Name);
        PaneGraph pane;
        pane.Graph.PixelRatio = 2;
        const QImage before = pane.Graph.Bitmap;
        const TView view = pane.Graph.View;
        const auto run = [&] {
            EXPECT_EQ(pane.Graph.PixelRatio, 1);
            pane.Repaint();
            if (c.Fails) throw EFault("Invalid floating point operation");
        };
        if (c.Fails)
            EXPECT_THROW(DrawMagnified(pane.Graph, pane.Pane, 7, run), EFault);
        else
            DrawMagnified(pane.Graph, pane.Pane, 7, run);
        EXPECT_EQ(pane.Graph.Bitmap, before);
        EXPECT_EQ(pane.Graph.PixelRatio, 2);
        EXPECT_EQ(pane.Graph.PaintBoxWidth(), 40);
        EXPECT_EQ(pane.Graph.PaintBoxHeight(), 30);
        EXPECT_EQ(pane.Graph.View.OriginX, view.OriginX);
        EXPECT_EQ(pane.Graph.View.OriginY, view.OriginY);
        EXPECT_EQ(pane.Graph.View.ScaleX, view.ScaleX);
        EXPECT_EQ(pane.Graph.View.ScaleY, view.ScaleY);
    }
}
} // namespace
