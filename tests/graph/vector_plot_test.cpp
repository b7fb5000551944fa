// The program's lines as paths: the lines the picture draws, unrounded, in strokes of one colour.
#include "case_names.h"
#include "graph.h"
#include "vector_plot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
const TView View{20, 125.5, 40, 40, 0};
const QSize Pane(156, 251);

std::vector<QPointF> PointsOf(const QPainterPath& Path) {
    std::vector<QPointF> points;
    for (int k = 0; k < Path.elementCount(); ++k) points.push_back(Path.elementAt(k));
    return points;
}

bool StartsSubpath(const QPainterPath& Path, int Element) {
    return Path.elementAt(Element).isMoveTo();
}

// A lone point after a break draws nothing; a colour ends a stroke, a break a line within it.
TEST(VectorPlot, KeepsTheLinesOfEachColourAsTheirOwnStroke) {
    TVectorPlot plot(View, Pane, 0x000000);
    plot.CPoint(-1, -1);
    plot.CBreak();
    plot.CPoint(0, 0);
    plot.CPoint(2, 1);
    plot.CColor(0x0000FF);
    plot.CPoint(3, 0);
    plot.CBreak();
    plot.CPoint(0.01L, 0.5L);
    plot.CPoint(0.01L, 1.5L);
    const std::vector<TVectorStroke> strokes = plot.TakeStrokes();
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].Color, qRgb(0, 0, 0));
    EXPECT_EQ(PointsOf(strokes[0].Path), (std::vector<QPointF>{{20, 125.5}, {100, 85.5}}));
    EXPECT_EQ(strokes[1].Color, qRgb(255, 0, 0));
    // Unrounded: a hundredth of a unit is 0.4 of a pixel.
    EXPECT_EQ(PointsOf(strokes[1].Path),
              (std::vector<QPointF>{{100, 85.5}, {140, 125.5}, {20.4, 105.5}, {20.4, 65.5}}));
    EXPECT_TRUE(StartsSubpath(strokes[1].Path, 2));
    EXPECT_TRUE(plot.TakeStrokes().empty());
}

// A line to a point far beyond the pane is cut where it leaves the room around the pane, along
// its own direction: through (20, 125.5) and one pixel up for every two across. Ends beyond 2^62
// pixels are placed as the picture places them, in whole pixels.
TEST(VectorSegment, CutsFarLinesWhereTheyLeaveThePane) {
    const QRectF clip = VectorClip(Pane);
    for (Extended far : {1e6L, 1e17L, 1e30L, 1e300L}) {
        const std::optional<QLineF> line = VectorSegment(View, {0, 0}, {far, far / 2}, clip);
        ASSERT_TRUE(line) << double(far);
        EXPECT_NEAR(line->p1().x(), 20, 0.5) << double(far);
        EXPECT_NEAR(line->p1().y(), 125.5, 0.5) << double(far);
        EXPECT_NEAR(line->p2().x(), clip.right(), 1e-6) << double(far);
        EXPECT_NEAR(line->p2().y(), 125.5 - (clip.right() - 20) / 2, 1) << double(far);
    }
    EXPECT_FALSE(VectorSegment(View, {-100, 0}, {-90, 1e30L}, clip));
}
} // namespace
