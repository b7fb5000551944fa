// The grid at every view: as it always was where the unit grid is readable, steps of 1, 2 or 5
// times a power of ten elsewhere, labels that never overlap, and labels along the pane's edge
// where an axis is out of view.
#include "canvas_text.h"
#include "case_names.h"
#include "graph.h"
#include "grid_plan.h"
#include "line_raster.h"
#include "picture_probe.h"
#include "view_drag.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
using case_names::PrintTo;

constexpr Extended Pi = std::numbers::pi_v<long double>;
constexpr uint32_t Magenta = 0xFF00FF;
// qRgb fills in an alpha of 255, as pixel() reports for an opaque pixel, so whole values can be
// compared without masking. Blue marks the x axis' labels along the edge, green the y axis'.
const QRgb BlueRgb = qRgb(0, 0, 255);
const QRgb GreenRgb = qRgb(0, 128, 0);

// Returned whole, so that a test can read the picture from Bitmap and hand the same graph to
// PlanOf for what the picture alone can't tell, such as texts and steps. The magenta pen keeps
// pixels drawn with it apart from the black, blue and green that the tests look for.
TGraph DrawnGraph(const TView& View, int Width, int Height, double PixelRatio = 1) {
    TGraph graph;
    graph.Resize(Width, Height);
    graph.SetPaintBoxSize(Width, Height);
    graph.View = View;
    graph.PixelRatio = PixelRatio;
    graph.CColor(Magenta);
    graph.DrawGrid();
    return graph;
}

// Needs no drawing first: LabelTexts plans a graph whose DrawGrid was never called.
TGridPlan PlanOf(const TGraph& Graph) {
    return PlanGrid(Graph.GridRequest());
}

// The conversion matters for comparing whole pictures, since QImage's == holds only between images
// of one format. A file that can't be loaded gives a null image of size 0 x 0.
QImage Fixture(const std::string& Name) {
    return QImage(QString(TALLYWICK_GRID_FIXTURES "/") + QString::fromStdString(Name) + ".png")
        .convertToFormat(QImage::Format_RGB32);
}

// Name serves twice, as the fixture's file name without ".png" and as the test's name, so it must
// be unique within its suite and keep to letters, digits and underscores.
struct FixtureCase {
    std::string Name;
    TView View;
    int Width = 640, Height = 480;
};

class ReadableUnitGrid : public ::testing::TestWithParam<FixtureCase> {};

// The fixtures are the pictures that the grid drew before it adapted, the pen magenta.
TEST_P(ReadableUnitGrid, IsThePictureOfOldToThePixel) {
    const FixtureCase& c = GetParam();
    const QImage old = Fixture(c.Name);
    // Checked first, so that a fixture that didn't load or has other dimensions stops the test
    // here with both sizes shown, not with a bare "pictures differ".
    ASSERT_EQ(old.size(), QSize(c.Width, c.Height));
    EXPECT_TRUE(DrawnGraph(c.View, c.Width, c.Height).Bitmap == old);
}

// The start_small case has an odd height: its origin lies at 251 / 2 = 125.5, half way between two
// rows, so the rounding of a half pixel is covered too.
INSTANTIATE_TEST_SUITE_P(
    Views, ReadableUnitGrid,
    ::testing::Values(FixtureCase{"start", {20, 240, 40, 40, 0}},
                      FixtureCase{"start_small", {20, 125.5L, 40, 40, 0}, 156, 251},
                      FixtureCase{"zoomed_in", {100, 300, 80, 80, 0}},
                      FixtureCase{"zoomed_out", {320, 240, 20, 20, 0}},
                      FixtureCase{"shifted", {500, 100, 40, 40, 0}},
                      FixtureCase{"turned", {320, 240, 40, 40, 0.5L}},
                      FixtureCase{"mirrored_sheared", {400, 300, -30, 45, 0.2L}},
                      FixtureCase{"wide_lines_axes", {320, 240, 200, 200, 0}}),
    [](const auto& info) { return info.param.Name; });

class UnitGridWithAnAxisOut : public ::testing::TestWithParam<FixtureCase> {};

// Where an axis is out of view, the picture of old is kept but for the labels added along the
// edge in the colour of that axis' name.
TEST_P(UnitGridWithAnAxisOut, OnlyAddsItsLabelsAtTheEdge) {
    const FixtureCase& c = GetParam();
    const QImage old = Fixture(c.Name);
    const QImage now = DrawnGraph(c.View, c.Width, c.Height).Bitmap;
    int added = 0;
    for (int y = 0; y < c.Height; ++y) {
        for (int x = 0; x < c.Width; ++x) {
            const QRgb pixel = now.pixel(x, y);
            // A pixel in either label colour is accepted whatever the old picture holds there;
            // every other pixel must be the same as before.
            if (pixel == GreenRgb || pixel == BlueRgb) {
                ++added;
                continue;
            }
            ASSERT_EQ(pixel, old.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(added, 0);
    // The y axis lies left of the pane: its values run down the left edge.
    EXPECT_GT(CountPixels(now, GreenRgb, QRect(0, 0, 30, c.Height)), 0);
}

// In both_axes_out the origin is at 320 - 1000 * 200 = -199680 across and 200240 down, which puts
// the point (1000, 1000) at the centre of the 640 x 480 pane.
INSTANTIATE_TEST_SUITE_P(Views, UnitGridWithAnAxisOut,
                         ::testing::Values(FixtureCase{"y_axis_out", {-100, 300, 80, 80, 0}},
                                           FixtureCase{
                                               "both_axes_out",
                                               {320 - 1000 * 200, 240 + 1000 * 200, 200, 200, 0}}),
                         [](const auto& info) { return info.param.Name; });

// The distances across them between the neighbouring lines of a family as drawn: the family
// alone on a white picture, read in quarter pixels along the line through the pane's centre that
// crosses them at right angles.
std::vector<double> DrawnSpacings(const TGridLines& Lines, int Width, int Height) {
    QImage picture = WhitePicture(Width, Height);
    QPointF along;
    for (const TGridLine& line : Lines.Lines) {
        // Lines without pixels are not drawn. The direction is taken from the last line that is
        // drawn, which is enough because the lines of one family are parallel.
        if (!line.Pixels) continue;
        DrawLineWithoutEnd(picture, line.Pixels->From, line.Pixels->To, Black);
        along = QPointF(double(line.Pixels->To.X - line.Pixels->From.X),
                        double(line.Pixels->To.Y - line.Pixels->From.Y));
    }
    const double length = std::hypot(along.x(), along.y());
    // No line was drawn, so there is no direction to divide by. The empty result makes the
    // caller's check for spacings fail.
    if (length == 0) return {};
    const QPointF across(-along.y() / length, along.x() / length);
    const QPointF centre(Width / 2.0, Height / 2.0);
    std::vector<double> middles;
    double runStart = 0;
    bool inRun = false;
    // The walk goes Width + Height to either side of the centre, farther than any corner: 560
    // against 200 pixels on a 320 x 240 pane. It thus begins and ends outside the picture, and a
    // run of ink at the very edge is still closed and counted.
    for (double t = -Width - Height; t <= Width + Height; t += 0.25) {
        const QPoint p = (centre + t * across).toPoint();
        const bool inked = picture.rect().contains(p) && picture.pixel(p) == Black;
        if (inked && !inRun) runStart = t;
        // The middle of a run stands for its line, so thick lines measure like thin ones. For an
        // upright line on column 100 walked rightwards, the samples from 99.5 to 100.25 round to
        // it, the run closes at 100.5 and its middle is 100.
        if (!inked && inRun) middles.push_back((runStart + t) / 2);
        inRun = inked;
    }
    std::vector<double> spacings;
    // One spacing fewer than there are lines; with a single line the result is empty.
    for (size_t k = 1; k < middles.size(); ++k) spacings.push_back(middles[k] - middles[k - 1]);
    return spacings;
}

// Where each label inks the picture, drawn alone.
std::vector<QRect> LabelInks(const TGridPlan& Plan, int Width, int Height) {
    // One rectangle for each label, in the order of Plan.Labels, because callers use one index for
    // both. Black is used whatever the label's own colour, so that InkBounds can look for a single
    // colour.
    std::vector<QRect> inks;
    for (const TGridLabel& label : Plan.Labels) {
        QImage alone = WhitePicture(Width, Height);
        {
            // The inner block ends the TCanvasText before InkBounds reads the picture.
            TCanvasText text(alone);
            text.SetFont(label.PixelSize, Black);
            text.TextOut(label.Box.left(), label.Box.top(), label.Ascent, label.Text);
        }
        inks.push_back(InkBounds(alone, Black));
    }
    return inks;
}

// A "0" counts as the origin's name only at 16 pixels; at another size it is a value. This holds
// at pixel ratio 1, as label sizes grow with the ratio.
bool IsName(const TGridLabel& Label) {
    return Label.Text == "X" || Label.Text == "Y" || (Label.Text == "0" && Label.PixelSize == 16);
}

// The values' labels along the pane's edge, which take the colour of their axis' name.
std::vector<const TGridLabel*> EdgeLabels(const TGridPlan& Plan, QRgb Color) {
    // The pointers lead into Plan.Labels, so the plan must outlive the result: keep it in a
    // variable, don't pass a temporary.
    std::vector<const TGridLabel*> labels;
    for (const TGridLabel& label : Plan.Labels)
        if (!IsName(label) && label.Color == Color) labels.push_back(&label);
    return labels;
}

int DistanceToEdge(const QRect& Ink, int Width, int Height) {
    // QRect's right() and bottom() are the last column and row inside, hence the - 1: ink that
    // reaches column 319 of 320 has distance 0. Ink beyond the pane gives a negative distance.
    return std::min({Ink.left(), Width - 1 - Ink.right(), Ink.top(), Height - 1 - Ink.bottom()});
}

struct ViewCase {
    std::string Name;
    TView View;
    bool EdgeX, EdgeY; // labels of that axis along the edge
};

class EveryView : public ::testing::TestWithParam<ViewCase> {
protected:
    // The views of the cases are written for this size: an origin of (160, 120) is the pane's
    // centre.
    static constexpr int Width = 320, Height = 240;
};

TEST_P(EveryView, LinesLieTwelveToOneHundredTwentyPixelsApart) {
    const TGridPlan plan = PlanOf(DrawnGraph(GetParam().View, Width, Height));
    for (const TGridLines* family : {&plan.Columns, &plan.Rows}) {
        const std::vector<double> spacings = DrawnSpacings(*family, Width, Height);
        ASSERT_FALSE(spacings.empty()) << (family == &plan.Columns ? "columns" : "rows");
        for (double spacing : spacings) {
            // One pixel of slack on both bounds, since the spacings are read from lines rounded to
            // pixels. The unit grid has no upper bound, as its lines stay one unit apart however
            // large a unit is: 200 pixels in the wide_lines_axes fixture.
            EXPECT_GE(spacing, 12 - 1);
            if (!family->Unit) {
                EXPECT_LE(spacing, 120 + 1);
            }
        }
    }
}

TEST_P(EveryView, NoTwoLabelsOverlap) {
    const TGridPlan plan = PlanOf(DrawnGraph(GetParam().View, Width, Height));
    const std::vector<QRect> inks = LabelInks(plan, Width, Height);
    int values = 0;
    for (size_t a = 0; a < inks.size(); ++a) {
        values += IsName(plan.Labels[a]) ? 0 : 1;
        for (size_t b = a + 1; b < inks.size(); ++b)
            EXPECT_FALSE(inks[a].intersects(inks[b]))
                << plan.Labels[a].Text.toStdString() << " and "
                << plan.Labels[b].Text.toStdString();
    }
    // Without this, a plan with hardly any labels would pass for one without overlaps.
    EXPECT_GE(values, 4);
}

// No label is cut by the pane's edge, the axis names included, but those of the unit grid that
// stand where they always stood: its names and its values beside the axes, in black.
TEST_P(EveryView, LabelsOffTheUnitGridLieWholeInThePane) {
    const TGridPlan plan = PlanOf(DrawnGraph(GetParam().View, Width, Height));
    const bool unit = plan.Columns.Unit && plan.Rows.Unit;
    const std::vector<QRect> inks = LabelInks(plan, Width, Height);
    for (size_t k = 0; k < inks.size(); ++k) {
        if (unit && (IsName(plan.Labels[k]) || plan.Labels[k].Color == Black)) continue;
        EXPECT_FALSE(inks[k].isEmpty()) << plan.Labels[k].Text.toStdString();
        // The plan's own Ink is tested, not the ink found in the picture: that is cut off at the
        // picture's border and would lie inside even for a label that sticks out.
        EXPECT_TRUE(QRect(0, 0, Width, Height).contains(plan.Labels[k].Ink))
            << plan.Labels[k].Text.toStdString();
    }
}

TEST_P(EveryView, AnAxisOutOfViewHasItsLabelsAlongTheEdge) {
    const ViewCase& c = GetParam();
    const TGraph graph = DrawnGraph(c.View, Width, Height);
    const TGridPlan plan = PlanOf(graph);
    for (const auto& [color, expected] : {std::pair{BlueRgb, c.EdgeX}, {GreenRgb, c.EdgeY}}) {
        const std::vector<const TGridLabel*> labels = EdgeLabels(plan, color);
        // A single label in the axis' colour is allowed where none are expected along the edge;
        // two or more mean that the edge is labelled.
        EXPECT_EQ(labels.size() >= 2, expected) << (color == BlueRgb ? "x" : "y");
        // Starts far above the limit of 6, so that an axis without labels can't pass the check
        // below.
        int nearest = Width;
        for (const TGridLabel* label : labels) {
            nearest = std::min(nearest, DistanceToEdge(label->Ink, Width, Height));
            // Ties the plan to the picture: the label must really be drawn in its colour where the
            // plan puts it.
            EXPECT_GT(CountPixels(graph.Bitmap, color, label->Ink), 0) << label->Text.toStdString();
        }
        if (expected) {
            EXPECT_LE(nearest, 6);
        }
    }
}

// At 4 pixels to the unit, unit lines would be too close; 5 units, 20 pixels apart, is the
// smallest step of the 1, 2, 5 series that reaches 12. In XAxisAtTheBottomEdge the axis is inside
// the pane, on row 235 of 240, yet its values are expected along the edge, as only five rows are
// left from there down.
INSTANTIATE_TEST_SUITE_P(
    Views, EveryView,
    ::testing::Values(ViewCase{"ZoomedOutTenTimes", {160, 120, 4, 4, 0}, false, false},
                      ViewCase{"ZoomedOut1e6", {160, 120, 4e-5L, 4e-5L, 0}, false, false},
                      ViewCase{"ZoomedOut1e300", {160, 120, 4e-299L, 4e-299L, 0}, false, false},
                      ViewCase{"ZoomedInAtTheOrigin", {160, 120, 4e13L, 4e13L, 0}, false, false},
                      ViewCase{"ZoomedIn1e300", {160, 120, 4e301L, 4e301L, 0}, false, false},
                      ViewCase{"ZoomedInFarFromTheAxes",
                               {160 - 1234.5L * 4e4L, 120 + 1.25L * 4e4L, 4e4L, 4e4L, 0},
                               true,
                               true},
                      ViewCase{"UnequalScales", {160, 120, 4, 4000, 0}, false, false},
                      ViewCase{"YAxisLeftOfThePane", {-200, 120, 4, 4, 0}, false, true},
                      ViewCase{"YAxisRightOfThePane", {500, 120, 4, 4, 0}, false, true},
                      ViewCase{"XAxisBelowThePane", {160, 500, 4, 4, 0}, true, false},
                      ViewCase{"XAxisAboveThePane", {160, -300, 4, 4, 0}, true, false},
                      ViewCase{"UnitGridBothAxesOut", {-300, 900, 40, 40, 0}, true, true},
                      ViewCase{"XAxisAtTheBottomEdge", {160, 235, 40, 40, 0}, true, false},
                      ViewCase{"Turned", {160, 120, 0.4L, 0.4L, 0.5L}, false, false},
                      ViewCase{"TurnedAxesOut", {-100, 400, 5, 5, 0.5L}, true, false},
                      ViewCase{"QuarterTurnAxesOut", {-100, 400, 5, 5, Pi / 2}, true, true},
                      ViewCase{"TurnedMirrored", {160, 120, -0.4L, 0.4L, 2.5L}, false, false}),
    [](const auto& info) { return info.param.Name; });

// Thinned, the values along an axis keep an even step: only the gaps at 0 and at the axis name
// are wider.
TEST(LabelThinning, KeepsEveryFewthValueEvenlyAlongTheAxis) {
    // Each view has its origin on row 240, by which the x axis' values are picked out below. A
    // view added here must keep that.
    for (const TView& view : {TView{320, 240, 4, 4, 0}, TView{320, 240, 0.04L, 0.04L, 0},
                              TView{320 - 1234.5L * 4e4L, 240, 4e4L, 4e4L, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(view));
        const TGridPlan plan = PlanOf(DrawnGraph(view, 640, 480));
        std::vector<double> values;
        // The x axis' values hang from row 240.
        for (const TGridLabel& label : plan.Labels)
            if (label.Color == Black && label.Box.top() == 240)
                values.push_back(label.Text.toDouble());
        ASSERT_GE(values.size(), 4u);
        std::sort(values.begin(), values.end());
        std::vector<double> gaps;
        for (size_t k = 1; k < values.size(); ++k) gaps.push_back(values[k] - values[k - 1]);
        // The smallest gap is taken as the step. Gaps are compared within a thousandth of it,
        // because values such as 1234.5005 have no exact double and their differences are slightly
        // off.
        const double step = *std::min_element(gaps.begin(), gaps.end());
        EXPECT_LE(std::count_if(gaps.begin(), gaps.end(),
                                [&](double gap) { return std::fabs(gap - step) > step / 1000; }),
                  2);
    }
}

// Pattern is a regular expression without anchors, which the test adds, so it must fit the whole
// label. Present is compared literally.
struct TextCase {
    std::string Name;
    TView View;
    QChar Separator;
    const char* Pattern; // of every value's label
    const char* Present; // one label that must show
};

class LabelTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(LabelTexts, WriteTheValuesAsTheStepNeeds) {
    const TextCase& c = GetParam();
    TGraph graph;
    graph.Resize(320, 240);
    graph.SetPaintBoxSize(320, 240);
    graph.View = c.View;
    // Set before planning, since the plan already holds the finished texts.
    graph.DecimalSeparator = c.Separator;
    const TGridPlan plan = PlanOf(graph);
    const QRegularExpression pattern(QStringLiteral("^") + c.Pattern + QStringLiteral("$"));
    QStringList values;
    for (const TGridLabel& label : plan.Labels) {
        if (IsName(label)) continue;
        values << label.Text;
        EXPECT_TRUE(pattern.match(label.Text).hasMatch()) << label.Text.toStdString();
    }
    EXPECT_TRUE(values.contains(QLatin1String(c.Present))) << values.join(' ').toStdString();
}

// In the last four cases the label that must show lies 80 pixels right of the centre: 2000 * 0.04,
// 2E6 * 4e-5, 2E-12 * 4e13 and 2E300 * 4e-299 are all 80. The patterns leave room for finer steps,
// such as 5E5 among the millions.
INSTANTIATE_TEST_SUITE_P(
    Views, LabelTexts,
    ::testing::Values(
        // 5E-4 apart: four decimals, the trailing zeros kept.
        TextCase{"FourDecimals",
                 {160 - 1234.5L * 4e4L, 120 + 1.25L * 4e4L, 4e4L, 4e4L, 0},
                 '.',
                 "-?\\d+\\.\\d{4}",
                 "1234.5000"},
        TextCase{"DecimalComma",
                 {160 - 1234.5L * 4e4L, 120 + 1.25L * 4e4L, 4e4L, 4e4L, 0},
                 ',',
                 "-?\\d+,\\d{4}",
                 "1,2500"},
        TextCase{"Thousands", {160, 120, 0.04L, 0.04L, 0}, '.', "-?\\d{3,4}", "2000"},
        TextCase{"Millions", {160, 120, 4e-5L, 4e-5L, 0}, '.', "-?\\d(\\.\\d)?E\\d", "2E6"},
        TextCase{"Trillionths", {160, 120, 4e13L, 4e13L, 0}, '.', "-?\\d(\\.\\d)?E-1[23]", "2E-12"},
        TextCase{"FarPowers",
                 {160, 120, 4e-299L, 4e-299L, 0},
                 '.',
                 "-?\\d(\\.\\d)?E(299|300|301)",
                 "2E300"}),
    [](const auto& info) { return info.param.Name; });

class ExtremeView : public ::testing::TestWithParam<TView> {};

// At any view the grid is bounded work: a few hundred lines and labels at most, none wider than
// the pane.
TEST_P(ExtremeView, DrawsAFewHundredLinesAndLabelsAtMost) {
    const TGraph graph = DrawnGraph(GetParam(), 640, 480);
    const TGridPlan plan = PlanOf(graph);
    EXPECT_LE(plan.Columns.Lines.size(), 200u);
    EXPECT_LE(plan.Rows.Lines.size(), 200u);
    EXPECT_LE(plan.Labels.size(), 200u);
    for (const TGridLabel& label : plan.Labels) {
        EXPECT_LE(label.Box.width(), 640) << label.Text.toStdString();
        EXPECT_LE(label.Text.size(), 32) << label.Text.toStdString();
    }
}

// Reaches its view through many single zoom steps about a point off the centre, as a user would;
// the sign of Steps chooses the direction.
TView Zoomed(int Steps) {
    TView view = CreationView(480);
    ZoomAbout(view, 317, 211, Steps);
    return view;
}

// These go to the limits of the extended format, whose largest value is about 1.19e4932: at a
// scale of 1e-4930 the pane's width in units, 640 / 1e-4930 = 6.4e4932, is already beyond it. With
// the origin at 1e4000, neighbouring pixels can't be told apart in the origin's 64 bits.
INSTANTIATE_TEST_SUITE_P(Views, ExtremeView,
                         ::testing::Values(TView{0, 0, 1e-4930L, 1e-4930L, 0},
                                           TView{0, 0, 1e4930L, 1e4930L, 0},
                                           TView{1e4000L, -1e4000L, 1, 1, 0},
                                           TView{320, 240, 1e-300L, 1e300L, 0.7L},
                                           TView{320, 240, 40, 40, 1e30L}, Zoomed(2000),
                                           Zoomed(-2000), Zoomed(20000), Zoomed(-20000)));

// Drawn at twice the pixel ratio on a pane twice the size, with the view magnified as much, the
// grid is the same grid: the same steps and texts, at twice the size.
TEST(PixelRatio, TwiceTheRatioDrawsTheSameGridMagnified) {
    for (const TView& view : {TView{20, 120, 40, 40, 0}, TView{160, 120, 0.4L, 0.4L, 0.5L},
                              TView{-200, 120, 4, 4, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(view));
        const TGridPlan single = PlanOf(DrawnGraph(view, 320, 240));
        TView magnified = view;
        // Origins and scales are in pixels and double; the angle stays. Doubling is exact in
        // binary floating point, so the steps can be compared with EXPECT_EQ.
        for (Extended* value :
             {&magnified.OriginX, &magnified.OriginY, &magnified.ScaleX, &magnified.ScaleY})
            *value *= 2;
        const TGridPlan twice = PlanOf(DrawnGraph(magnified, 640, 480, 2));
        EXPECT_EQ(twice.Columns.Step, single.Columns.Step);
        EXPECT_EQ(twice.Rows.Step, single.Rows.Step);
        EXPECT_EQ(twice.Columns.Lines.size(), single.Columns.Lines.size());
        // Has to stop the test on a mismatch, as the loop indexes both lists by the same k.
        ASSERT_EQ(twice.Labels.size(), single.Labels.size());
        for (size_t k = 0; k < single.Labels.size(); ++k) {
            EXPECT_EQ(twice.Labels[k].Text, single.Labels[k].Text);
            EXPECT_EQ(twice.Labels[k].PixelSize, 2 * single.Labels[k].PixelSize);
            // Three pixels of tolerance, since boxes and their centres are whole pixels and a font
            // at twice the size need not measure exactly twice as much.
            EXPECT_NEAR(twice.Labels[k].Box.center().x(), 2 * single.Labels[k].Box.center().x(), 3);
            EXPECT_NEAR(twice.Labels[k].Box.center().y(), 2 * single.Labels[k].Box.center().y(), 3);
        }
    }
}
} // namespace
