#include "case_names.h"
#include "graph.h"
#include "grid_frame.h"
#include "picture_probe.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {
using case_names::PrintTo;

constexpr Extended Pi = std::numbers::pi_v<long double>;
constexpr uint32_t Magenta = 0xFF00FF;
// Magenta reads the same with red in either end byte; as a QRgb it only gains the opaque alpha.
constexpr QRgb MagentaRgb = 0xFFFF00FF;
constexpr QRgb BlueRgb = 0xFF0000FF;
constexpr QRgb GreenRgb = 0xFF008000;
constexpr QRgb RedRgb = 0xFFFF0000;

// The window's graph over a 156 x 251 pane at creation, pen magenta so that the axes stand
// apart from the black tick labels.
TGraph CreatedGraph(const TView& View = TView{20, 125.5, 40, 40, 0}) {
    TGraph graph;
    graph.Resize(156, 251);
    graph.SetPaintBoxSize(156, 251);
    graph.View = View;
    graph.CColor(Magenta);
    return graph;
}

QFontMetrics MetricsOf(int Pixels, const QImage& Picture) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(Pixels);
    return QFontMetrics(font, &Picture);
}

QPoint Centre(QRect Box) {
    return {(Box.left() + Box.right()) / 2, (Box.top() + Box.bottom()) / 2};
}

TEST(Grid, GreyLinesAtTheVisibleIntegersOnly) {
    TGraph graph = CreatedGraph();
    graph.DrawGrid();
    // Between the axis and the first column, only the six horizontal grid lines cross.
    EXPECT_EQ(CountPixels(graph.Bitmap, Grey, QRect(30, 0, 1, 251)), 6);
    // Row 125.5 - 40 * j for j = 3 to -3 without 0, halves rounded to even: j = 3 gives 5.5 and so
    // 6, j = 2 gives 45.5 and so 46.
    for (int y : {6, 46, 86, 166, 206, 246}) EXPECT_EQ(graph.Bitmap.pixel(30, y), Grey) << y;
    // Between two rows, only the three vertical grid lines right of the axis cross.
    EXPECT_EQ(CountPixels(graph.Bitmap, Grey, QRect(0, 30, 156, 1)), 3);
    for (int x : {60, 100, 140}) {
        EXPECT_EQ(CountPixels(graph.Bitmap, Grey, QRect(x, 0, 1, 251)), 251 - 1) << x;
        // Tick labels hang to the left of their column, so the strip just right of it, between the
        // axis and the row at 166, has to stay white.
        EXPECT_EQ(CountPixels(graph.Bitmap, White, QRect(x + 1, 127, 1, 38)), 38) << x;
    }
}

TEST(Grid, AxesTakeThePenColourAndLeaveIt) {
    for (uint32_t color : {0x000000u, 0x0000FFu, 0xFF00FFu}) {
        TGraph graph = CreatedGraph();
        graph.CColor(color);
        graph.DrawGrid();
        const QRgb rgb = RgbOfColor(color);
        // Both ends of the axis lie outside the picture, so the unpainted end pixel costs nothing
        // and the whole column counts.
        EXPECT_EQ(CountPixels(graph.Bitmap, rgb, QRect(20, 0, 1, 251)), 251) << color;
        EXPECT_EQ(CountPixels(graph.Bitmap, rgb, QRect(60, 126, 96, 1)), 96) << color;
        EXPECT_EQ(graph.Bitmap.pixel(60, 30), Grey);
        EXPECT_EQ(graph.PenColor(), color);
    }
}

struct LabelAt {
    // The tick's pixel on the axis; the text's box ends one free column to its left.
    int X, Y;
    const char* Text;
};

struct LabelCase {
    std::string Name;
    TView View;
    // Centres of the two axis names, which sit at world (1.5, 0.2) and (0.2, 1.5).
    QPoint AnchorX, AnchorY;
    std::vector<LabelAt> Ticks;
};

class GridLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GridLabels, NamesAreCentredAndTicksHangLeftOfTheirAnchors) {
    const LabelCase& c = GetParam();
    TGraph graph = CreatedGraph(c.View);
    graph.DrawGrid();
    const QImage& picture = graph.Bitmap;
    const QPoint x = Centre(InkBounds(picture, BlueRgb));
    const QPoint y = Centre(InkBounds(picture, GreenRgb));
    // The glyph's ink need not sit in the middle of its box, which is what gets centred; two
    // pixels in all allow for that.
    EXPECT_LE((x - c.AnchorX).manhattanLength(), 2) << x.x() << "," << x.y();
    EXPECT_LE((y - c.AnchorY).manhattanLength(), 2) << y.x() << "," << y.y();

    const QFontMetrics metrics = MetricsOf(13, picture);
    int inkInBoxes = 0;
    for (const LabelAt& tick : c.Ticks) {
        const int width = metrics.horizontalAdvance(QString::fromLatin1(tick.Text));
        // One free column between the text and its anchor.
        const QRect box(tick.X - width - 1, tick.Y, width, metrics.height());
        const int ink = CountPixels(picture, Black, box);
        EXPECT_GT(ink, 0) << tick.Text;
        // Three more pixels on each side add no ink, so the text does not stick out of its box or
        // touch another label.
        EXPECT_EQ(CountPixels(picture, Black, box.adjusted(-3, -3, 3, 3)), ink) << tick.Text;
        inkInBoxes += ink;
    }
    // Nothing else is black: no other label, and no "0" among the ticks.
    EXPECT_EQ(CountPixels(picture, Black), inkInBoxes);
}

// The X name's centre, world (1.5, 0.2), is at creation 20 + 60 = 80 and 125.5 - 8 = 117.5,
// rounded to the even 118. A quarter turn points x down and y right, so the same point becomes 20
// + 8 = 28 and 125.5 + 60 = 185.5, rounded to 186. Integers that fall outside the pane have no
// entry: x = -1 at creation would be column -20.
INSTANTIATE_TEST_SUITE_P(Views, GridLabels,
                         ::testing::Values(LabelCase{"Creation",
                                                     {20, 125.5, 40, 40, 0},
                                                     {80, 118},
                                                     {28, 66},
                                                     {{60, 126, "1"},
                                                      {100, 126, "2"},
                                                      {140, 126, "3"},
                                                      {20, 6, "3"},
                                                      {20, 46, "2"},
                                                      {20, 86, "1"},
                                                      {20, 166, "-1"},
                                                      {20, 206, "-2"},
                                                      {20, 246, "-3"}}},
                                           LabelCase{"QuarterTurn",
                                                     {20, 125.5, 40, 40, Pi / 2},
                                                     {28, 186},
                                                     {80, 134},
                                                     {{20, 166, "1"},
                                                      {20, 206, "2"},
                                                      {20, 246, "3"},
                                                      {20, 86, "-1"},
                                                      {20, 46, "-2"},
                                                      {20, 6, "-3"},
                                                      {60, 126, "1"},
                                                      {100, 126, "2"},
                                                      {140, 126, "3"}}},
                                           LabelCase{"MirroredX",
                                                     {136, 125.5, -40, 40, 0},
                                                     {76, 118},
                                                     {128, 66},
                                                     {{96, 126, "1"},
                                                      {56, 126, "2"},
                                                      {16, 126, "3"},
                                                      {136, 6, "3"},
                                                      {136, 46, "2"},
                                                      {136, 86, "1"},
                                                      {136, 166, "-1"},
                                                      {136, 206, "-2"},
                                                      {136, 246, "-3"}}},
                                           LabelCase{"MirroredBoth",
                                                     {136, 125.5, -40, -40, 0},
                                                     {76, 134},
                                                     {128, 186},
                                                     {{96, 126, "1"},
                                                      {56, 126, "2"},
                                                      {16, 126, "3"},
                                                      {136, 246, "3"},
                                                      {136, 206, "2"},
                                                      {136, 166, "1"},
                                                      {136, 86, "-1"},
                                                      {136, 46, "-2"},
                                                      {136, 6, "-3"}}}),
                         [](const auto& info) { return info.param.Name; });

QFont LabelFont(int Pixels) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(Pixels);
    // Without smoothing every text pixel has exactly the text's colour, so pixels can be compared
    // for equality.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

struct PlacedText {
    std::string Name;
    const char* Text;
    int Pixels;
    QRgb Color;
    // Only this part of the picture is compared, because other text of the same colour, such as
    // the remaining tick labels, lies outside it.
    QRect Region;
    // The top-left corner from the anchor and the measures of "X", "Y" and the text itself.
    QPoint (*TopLeft)(const QFontMetrics& Metrics, const QString& Text);
};

class CreationViewText : public ::testing::TestWithParam<PlacedText> {};

// The text's pixels are exactly those of the same text drawn alone at its top-left corner.
TEST_P(CreationViewText, SitsExactlyAtItsPlace) {
    const PlacedText& c = GetParam();
    TGraph graph = CreatedGraph();
    graph.DrawGrid();
    const QString text = QString::fromLatin1(c.Text);
    const QFont font = LabelFont(c.Pixels);
    QImage alone = WhitePicture(156, 251);
    // 3780 dots a metre is 96 dpi (3780 * 0.0254 = 96.01), the graph picture's own resolution, so
    // both texts are laid out alike.
    alone.setDotsPerMeterX(3780);
    alone.setDotsPerMeterY(3780);
    const QFontMetrics metrics(font, &alone);
    const QPoint topLeft = c.TopLeft(metrics, text);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(c.Color));
        // drawText places the baseline, so the ascent is added to get there from the top edge.
        painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
    }
    const int ink = CountPixels(alone, c.Color, c.Region);
    // A region without ink would let the comparison below pass without having checked a glyph.
    EXPECT_GT(ink, 0);
    for (int y = c.Region.top(); y <= c.Region.bottom(); ++y) {
        for (int x = c.Region.left(); x <= c.Region.right(); ++x) {
            // Only whether a pixel has the text's colour is compared, since the lone picture lacks
            // the lines and axes that lie behind the text in other colours.
            ASSERT_EQ(graph.Bitmap.pixel(x, y) == c.Color, alone.pixel(x, y) == c.Color)
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, CreationViewText,
    ::testing::Values(PlacedText{"AxisNameX", "X", 16, BlueRgb, QRect(60, 100, 40, 40),
                                 [](const QFontMetrics& m, const QString&) {
                                     return QPoint(80 - m.horizontalAdvance('X') / 2,
                                                   118 - m.height() / 2);
                                 }},
                      PlacedText{"AxisNameY", "Y", 16, GreenRgb, QRect(8, 48, 40, 40),
                                 [](const QFontMetrics& m, const QString&) {
                                     // The Y name is centred by the width of X too, so its own
                                     // advance must not be used here.
                                     return QPoint(28 - m.horizontalAdvance('X') / 2,
                                                   66 - m.height() / 2);
                                 }},
                      PlacedText{"Origin", "0", 16, RedRgb, QRect(0, 110, 40, 40),
                                 [](const QFontMetrics& m, const QString&) {
                                     // Shifted by the width of X, not of 0, with the top of the
                                     // text's box on the axis row 126.
                                     return QPoint(20 - m.horizontalAdvance('X'), 126);
                                 }},
                      PlacedText{"TickOne", "1", 13, Black, QRect(40, 110, 20, 40),
                                 [](const QFontMetrics& m, const QString& t) {
                                     // The last column of the text's box is 60 - 2 = 58, which
                                     // leaves column 59 free before the grid line at 60.
                                     return QPoint(60 - m.horizontalAdvance(t) - 1, 126);
                                 }},
                      PlacedText{"TickMinusTwo", "-2", 13, Black, QRect(0, 190, 20, 40),
                                 [](const QFontMetrics& m, const QString& t) {
                                     return QPoint(20 - m.horizontalAdvance(t) - 1, 206);
                                 }}),
    [](const auto& info) { return info.param.Name; });

TEST(Grid, OriginZeroIsRedBelowAndLeftOfTheOrigin) {
    TGraph graph = CreatedGraph();
    graph.DrawGrid();
    const QFontMetrics metrics = MetricsOf(16, graph.Bitmap);
    const QRect box(20 - metrics.horizontalAdvance(QStringLiteral("X")), 126,
                    metrics.horizontalAdvance(QStringLiteral("X")), metrics.height());
    const QRect ink = InkBounds(graph.Bitmap, RedRgb);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(box.contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Taller than the 10-point tick labels.
    EXPECT_GT(ink.height(), InkBounds(graph.Bitmap, Black, QRect(40, 126, 20, 20)).height());
}

TEST(Grid, TickLabelOneEndsAtColumn58AndStartsAtRow126) {
    TGraph graph = CreatedGraph();
    graph.DrawGrid();
    const QRect ink = InkBounds(graph.Bitmap, Black, QRect(40, 110, 20, 40));
    ASSERT_FALSE(ink.isNull());
    // The text's box ends at column 58. Blank space at the glyph's right side may end the ink a
    // few columns earlier, and blank rows above it may start the ink a little below row 126.
    EXPECT_LE(ink.right(), 58);
    EXPECT_GE(ink.right(), 55);
    EXPECT_GE(ink.top(), 126);
    EXPECT_LE(ink.top(), 130);
}

// On a picture twice as fine as the pane, with the view magnified as much, the labels take twice
// the pixels: they keep their size on the pane and are drawn at the screen's own pixels.
TEST(Grid, LabelsKeepTheirSizeOnTheScreenAtAPixelRatio) {
    TGraph plain = CreatedGraph();
    plain.DrawGrid();
    TGraph fine = CreatedGraph(TView{40, 251, 80, 80, 0});
    fine.Resize(312, 502);
    fine.SetPaintBoxSize(312, 502);
    fine.PixelRatio = 2;
    fine.DrawGrid();
    const QRect one = InkBounds(plain.Bitmap, Black, QRect(40, 110, 20, 40));
    const QRect twice = InkBounds(fine.Bitmap, Black, QRect(80, 220, 40, 80));
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(twice.isNull());
    EXPECT_NEAR(twice.height(), 2 * one.height(), 2);
    EXPECT_NEAR(twice.right(), 2 * one.right(), 4);
    EXPECT_GE(twice.top(), 2 * 126);
}

// Until the first resize the picture may be larger than the pane: the background rectangle's
// outline then shows along x = W and y = H, and what lies beyond is left as it was.
TEST(Grid, PictureLargerThanThePaneShowsTheBackgroundOutline) {
    TGraph graph;
    graph.SetPaintBoxSize(156, 251);
    graph.View.OriginY = 125.5;
    graph.CColor(Magenta);
    // A mark outside the pane. Grid columns there fall at 20 + 7 * 40 = 300 and at 340, so none
    // can cross columns 301 to 310.
    graph.MoveTo({301, 300});
    graph.LineTo({311, 300});
    graph.CColor(0x0000FF);
    graph.DrawGrid();
    for (QPoint p : {QPoint(156, 0), QPoint(156, 130), QPoint(156, 251), QPoint(30, 251)}) {
        EXPECT_EQ(graph.Bitmap.pixel(p), RedRgb) << p.x() << "," << p.y();
    }
    EXPECT_EQ(graph.Bitmap.pixel(157, 130), White);
    EXPECT_EQ(graph.Bitmap.pixel(30, 252), White);
    EXPECT_EQ(CountPixels(graph.Bitmap, MagentaRgb, QRect(301, 300, 10, 1)), 10);
}

struct FlatCase {
    std::string Name;
    TView View;
    int Width, Height;
};

class FlatGrid : public ::testing::TestWithParam<FlatCase> {};

// A view that flattens the world onto a line has no lines to count: the background alone, and
// the plot goes on over it.
TEST_P(FlatGrid, LeavesOnlyTheBackground) {
    const FlatCase& c = GetParam();
    TGraph graph = CreatedGraph(c.View);
    graph.SetPaintBoxSize(c.Width, c.Height);
    // A line for the background to cover: the white count below holds only if DrawGrid paints over
    // it.
    graph.MoveTo({0, 10});
    graph.LineTo({156, 10});
    graph.DrawGrid();
    // For the pane of zero width both sides are 0, which leaves the checks after this one to do
    // the work.
    EXPECT_EQ(CountPixels(graph.Bitmap, White, QRect(0, 0, c.Width, c.Height)), c.Width * c.Height);
    EXPECT_EQ(CountPixels(graph.Bitmap, Grey), 0);
    EXPECT_EQ(graph.PenColor(), Magenta);
}

INSTANTIATE_TEST_SUITE_P(
    Views, FlatGrid,
    ::testing::Values(FlatCase{"ZeroScaleX", {20, 125.5, 0, 40, 0}, 156, 251},
                      FlatCase{"ZeroScaleY", {20, 125.5, 40, 0, 0}, 156, 251},
                      FlatCase{"ZeroScaleOnZeroWidth", {20, 125.5, 0, 40, 0}, 0, 251},
                      FlatCase{
                          "PaneBeyondTheExtendedRange", {20, 125.5, 1e-4930L, 40, 0}, 156, 251}),
    [](const auto& info) { return info.param.Name; });

TEST(Grid, ZeroWidthPaneDrawsTheOutlineAtColumnZero) {
    TGraph graph = CreatedGraph(TView{20, 125.5, 0, 40, 0});
    // With W = 0 the outline's right edge x = W is column 0, inside the picture, which is still
    // 156 wide. The scale of 0 means that no grid or axes are drawn.
    graph.SetPaintBoxSize(0, 251);
    graph.DrawGrid();
    EXPECT_EQ(CountPixels(graph.Bitmap, MagentaRgb, QRect(0, 0, 1, 251)), 251);
}

// The grid and axes drawn by the plain loops, one line per integer, in grey and then Color.
QImage PlainGridLines(const TView& View, uint32_t Color) {
    TGraph graph = CreatedGraph(View);
    const TGridFrame f = GridFrameOf(View, 156, 251);
    graph.CColor(12632256);
    const TIndexRange columns = GridRange(f.CX, f.R), rows = GridRange(f.CY, f.R);
    // Affordable only for modest ranges: at scale 0.001 R is about 295,528, which makes some
    // 591,000 columns. Last must also stay below the largest int64_t, or i would overflow.
    for (int64_t i = columns.First; i <= columns.Last; ++i) {
        graph.WorldMoveTo(Extended(i), f.CY - f.R);
        graph.WorldLineTo(Extended(i), f.CY + f.R);
    }
    for (int64_t j = rows.First; j <= rows.Last; ++j) {
        graph.WorldMoveTo(f.CX - f.R, Extended(j));
        graph.WorldLineTo(f.CX + f.R, Extended(j));
    }
    // The loops drew index 0 in grey as well, so the axes come last to lie over it.
    graph.CColor(Color);
    graph.WorldMoveTo(0, f.CY + f.R);
    graph.WorldLineTo(0, f.CY - f.R);
    graph.WorldMoveTo(f.CX + f.R, 0);
    graph.WorldLineTo(f.CX - f.R, 0);
    return graph.Bitmap;
}

// The parameter is a bare view with no name, so a failing case shows the view's numbers through
// PrintTo for TView.
class GridAgainstPlainLoops : public ::testing::TestWithParam<TView> {};

// Skipping lines off the picture and drawing repeated segments once must not change a pixel.
TEST_P(GridAgainstPlainLoops, PaintsTheSameLines) {
    TGraph graph = CreatedGraph(GetParam());
    graph.DrawGrid();
    const QImage plain = PlainGridLines(GetParam(), Magenta);
    int compared = 0;
    for (int y = 0; y < 251; ++y) {
        for (int x = 0; x < 156; ++x) {
            const QRgb pixel = graph.Bitmap.pixel(x, y);
            // DrawGrid also writes labels that the plain picture lacks. Their blue, green, red and
            // black pixels are skipped, as they hide what lies below.
            if (pixel != Grey && pixel != White && pixel != MagentaRgb) continue; // text
            ASSERT_EQ(pixel, plain.pixel(x, y)) << x << "," << y;
            ++compared;
        }
    }
    // More than three quarters of the 39,156 pixels must have been compared, so that skipped text
    // cannot hide a large difference.
    EXPECT_GT(compared, 156 * 251 * 3 / 4);
}

// Views where the unit grid is readable: its lines at least 12 pixels apart across them, two of
// them in view.
INSTANTIATE_TEST_SUITE_P(
    Views, GridAgainstPlainLoops,
    ::testing::Values(TView{20, 125.5, 40, 40, 0}, TView{70, 100, 40, 40, 0.3L},
                      TView{90, 140, -25, 33, 2.5L}, TView{60, 120, 37, 19, 1.1L},
                      TView{30, 200, 12, 12, 0}, TView{-500, 900, 40, 13, 0},
                      TView{1e6L, -2e6L, 17, 17, 0}, TView{100, 125.5, 40, 40, Pi},
                      // Sheared: the lines' ends lie beyond 64-bit pixels, yet they cross.
                      TView{20, 125.5, 1e20L, 40, 0.6L}));

TEST(Grid, EmptyPaneDrawsNothing) {
    TGraph graph = CreatedGraph();
    graph.Resize(0, 0);
    graph.SetPaintBoxSize(0, 0);
    graph.DrawGrid();
    EXPECT_TRUE(graph.Bitmap.isNull());
}

struct DenseCase {
    std::string Name;
    TView View;
};

class DenseGrid : public ::testing::TestWithParam<DenseCase> {};

// Where the unit grid's lines would lie under a pixel apart and cover the pane, lines a step of
// 1, 2 or 5 times a power of ten apart leave room between them, and every axis has its values.
TEST_P(DenseGrid, StepsApartWithLabels) {
    TGraph graph = CreatedGraph(GetParam().View);
    graph.DrawGrid();
    EXPECT_GT(CountPixels(graph.Bitmap, White), 156 * 251 / 2);
    EXPECT_GT(CountPixels(graph.Bitmap, Grey), 0);
    // Values along the x axis, below it, and the negative ones of the y axis further down: in
    // black beside the axis, or in the y axis' green along the edge where they would be cut.
    EXPECT_GT(CountPixels(graph.Bitmap, Black, QRect(0, 127, 156, 15)), 0);
    const QRect below(0, 145, 156, 106);
    EXPECT_GT(CountPixels(graph.Bitmap, Black, below) + CountPixels(graph.Bitmap, GreenRgb, below),
              0);
    EXPECT_GT(CountPixels(graph.Bitmap, MagentaRgb), 0);
    EXPECT_GT(CountPixels(graph.Bitmap, RedRgb), 0);
}

INSTANTIATE_TEST_SUITE_P(TinyScales, DenseGrid,
                         ::testing::Values(DenseCase{"Both", {20, 125.5, 1e-9L, 1e-9L, 0}},
                                           DenseCase{"Mirrored", {136, 125.5, -1e-9L, 1e-9L, 0}},
                                           DenseCase{"VerticalOnly", {20, 125.5, 40, 1e-9L, 0}},
                                           DenseCase{"HalfAPixel", {20, 125.5, 0.5, 0.5, 0}},
                                           DenseCase{"IndicesBeyond64BitsAtUnitSteps",
                                                     {20, 125.5, 1e-300L, 1e-300L, 0}}),
                         [](const auto& info) { return info.param.Name; });

// The y axis keeps the unit grid's labels exactly; the x axis, a billion units to the pixel,
// steps.
TEST(Grid, TinyScaleStepsOneAxisAndKeepsTheOtherAsItWas) {
    TGraph graph = CreatedGraph(TView{20, 125.5, 1e-9L, 40, 0});
    graph.DrawGrid();
    const TGraph unit = [] {
        TGraph g = CreatedGraph();
        g.DrawGrid();
        return g;
    }();
    for (int y = 0; y < 251; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (unit.Bitmap.pixel(x, y) == Black) {
                ASSERT_EQ(graph.Bitmap.pixel(x, y), Black) << x << "," << y;
            }
        }
    }
    EXPECT_GT(CountPixels(graph.Bitmap, Black, QRect(22, 127, 134, 15)), 0);
}

TEST(Grid, TinyScaleTurnedStillFinishesWithItsAxes) {
    TGraph graph = CreatedGraph(TView{20, 125.5, 1e-9L, 1e-9L, 0.3L});
    // Each range holds some 591 billion indices, so this ends in reasonable time only if repeated
    // lines are skipped instead of drawn one by one.
    graph.DrawGrid();
    EXPECT_EQ(graph.Bitmap.pixel(20, 126), MagentaRgb);
    EXPECT_GT(CountPixels(graph.Bitmap, Grey), 0);
}
} // namespace
