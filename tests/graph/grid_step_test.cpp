/*
 * Checks how a grid is spaced and labelled, from the distance between neighbouring lines on the
 * picture to the text beside them. The spacing is compared with one measured through the view's
 * own mapping. The step tests then turn spacings into a mantissa and a power of ten, and the label
 * tests multiply such a step by a line's index to get the value that is written. Each test calls
 * its function directly, without a picture or a pen.
 */
#include "case_names.h"
#include "grid_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
using case_names::PrintTo;

// Across two lines of a family one unit apart, measured from the unrounded mapping: the distance
// from a point of the second line to the first.
double MappedSpacing(const TView& View, TGridFamily Family) {
    const auto at = [&](Extended along, Extended value) {
        // A column holds x at its value and runs along y, a row the reverse, so the arguments swap
        // places between the families.
        const TPlaneVector<Extended> p = Family == TGridFamily::Columns
                                             ? UnroundedScreen(View, value, along)
                                             : UnroundedScreen(View, along, value);
        return std::pair{double(p.X), double(p.Y)};
    };
    const auto [ax, ay] = at(0, 0);
    const auto [bx, by] = at(1, 0);
    const auto [cx, cy] = at(0, 1);
    const double dx = bx - ax, dy = by - ay;
    // The cross product is the area spanned by the line's direction and the offset to the second
    // line; dividing by the direction's length leaves the distance across, also when the lines are
    // turned. For scales 40 and 7 unturned, columns give 7 * 40 / 7 = 40. The absolute value keeps
    // mirrored views positive.
    return std::fabs(dx * (cy - ay) - dy * (cx - ax)) / std::hypot(dx, dy);
}

TEST(LineSpacing, IsTheDistanceAcrossTheLinesAtEveryTurnAndStretch) {
    for (const TView& view :
         {TView{0, 0, 40, 40, 0}, TView{0, 0, 40, 7, 0}, TView{5, 9, 40, 7, 0.4L},
          TView{0, 0, -13, 300, 2.2L}, TView{0, 0, 1e-6L, 1e6L, 1.0L}}) {
        for (TGridFamily family : {TGridFamily::Columns, TGridFamily::Rows}) {
            const double expected = MappedSpacing(view, family);
            // The tolerance is relative because the scales run from 1e-6 to 1e6.
            EXPECT_NEAR(double(LineSpacing(view, family)), expected, expected * 1e-9)
                << ::testing::PrintToString(view)
                << (family == TGridFamily::Columns ? " columns" : " rows");
        }
    }
    // With no horizontal scale, all columns fall on one line.
    EXPECT_EQ(LineSpacing(TView{0, 0, 0, 40, 0}, TGridFamily::Columns), 0);
}

struct StepCase {
    Extended Spacing, MinPixels;
    TGridStep Step;
};

TEST(StepFor, TakesTheSmallestOneTwoOrFiveTimesAPowerOfTenThatIsFarEnough) {
    const StepCase cases[] = {
        {40, 20, {5, -1}},       {20, 20, {1, 0}},        {19.9L, 20, {2, 0}},
        {10, 20, {2, 0}},        {8, 20, {5, 0}},         {4, 20, {5, 0}},
        {3.9L, 20, {1, 1}},      {3e-5L, 20, {1, 6}},     {3e13L, 20, {1, -12}},
        {3e-299L, 20, {1, 300}}, {1e300L, 40, {5, -299}},
    };
    for (const StepCase& c : cases) {
        const TGridStep step = StepFor(c.Spacing, c.MinPixels);
        // Mantissa and exponent are compared separately, so ten must come as {1, 1}: spacing 3.9
        // needs 20 / 3.9 = 5.13 units, past 5, hence 10.
        EXPECT_EQ(step.Mantissa, c.Step.Mantissa) << double(c.Spacing);
        EXPECT_EQ(step.Exponent, c.Step.Exponent) << double(c.Spacing);
        // The slack allows for rounding where the step only just reaches the minimum, as 5 * 4 =
        // 20 does.
        EXPECT_GE(double(step.Value() * c.Spacing), double(c.MinPixels) * (1 - 1e-15));
    }
    // Beyond the extended range: a step that no line can take.
    for (Extended spacing :
         {std::numeric_limits<Extended>::denorm_min(), std::numeric_limits<Extended>::infinity()}) {
        const Extended value = StepFor(spacing, 20).Value();
        // Zero, infinity and NaN all pass here.
        EXPECT_FALSE(std::isfinite(value) && value > 0) << double(value);
    }
}

struct LabelCase {
    // The label's value is Index * Mantissa * 10^Exponent; at the 64-bit limits, the product with
    // 5 no longer fits 64 bits.
    int64_t Index;
    TGridStep Step;
    TLabelForm Form;
    QChar Separator;
    const char* Text;
};

TEST(StepLabel, WritesTheValueExactly) {
    const LabelCase cases[] = {
        {3, {5, -1}, TLabelForm::Decimal, '.', "1.5"},
        {2, {5, -1}, TLabelForm::Decimal, '.', "1.0"},
        {-1, {5, -4}, TLabelForm::Decimal, '.', "-0.0005"},
        {2469000, {5, -4}, TLabelForm::Decimal, ',', "1234,5000"},
        {7, {2, 3}, TLabelForm::Decimal, '.', "14000"},
        {0, {2, 3}, TLabelForm::Decimal, '.', "0"},
        {3, {5, 5}, TLabelForm::Exponent, '.', "1.5E6"},
        {-4, {5, 5}, TLabelForm::Exponent, '.', "-2E6"},
        {1, {5, -13}, TLabelForm::Exponent, ',', "5E-13"},
        {3, {5, 299}, TLabelForm::Exponent, '.', "1.5E300"},
        // The largest index and mantissa: every digit exact.
        {std::numeric_limits<int64_t>::min(),
         {5, -3},
         TLabelForm::Decimal,
         '.',
         "-46116860184273879.040"},
        {std::numeric_limits<int64_t>::max(),
         {5, 0},
         TLabelForm::Exponent,
         '.',
         "4.6116860184273879035E19"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(StepLabel(c.Index, c.Step, c.Form, c.Separator).toStdString(), c.Text);
}

struct FormCase {
    // One form serves the whole range of indices, so its longest label decides: -3 to 3 at 1E-4
    // includes "-0.0003", while 0 to 3 stops at the shorter "0.0003".
    int64_t First, Last;
    TGridStep Step;
    TLabelForm Form;
};

TEST(LabelFormFor, DecimalsUntilTheyGrowLongAndAPowerOfTenIsShorter) {
    const FormCase cases[] = {
        {-20, 20, {5, 2}, TLabelForm::Decimal},           // "-10000"
        {-20, 20, {5, 4}, TLabelForm::Exponent},          // "-200000" or "-2E5"
        {-20, 20, {5, -5}, TLabelForm::Exponent},         // "-0.00100" or "-1E-3"
        {-3, 3, {1, -4}, TLabelForm::Exponent},           // "-0.0003" or "-3E-4"
        {0, 3, {1, -4}, TLabelForm::Decimal},             // "0.0003"
        {2469001, 2469010, {5, -4}, TLabelForm::Decimal}, // "1234.5005", not "1.2345005E3"
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(LabelFormFor(c.First, c.Last, c.Step), c.Form)
            << c.First << " " << c.Step.Exponent;
}
} // namespace
