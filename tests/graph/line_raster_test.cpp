/*
 * Checks DrawLineWithoutEnd by drawing one line on a white picture and reading the pixels back.
 * Short lines are compared with a pixel count and with the ideal line computed in 128-bit
 * integers, and random lines that stick out of a picture are compared with the same line drawn
 * whole in a larger one. Lines with ends billions of pixels away or more must still ink the right
 * pixels of a 40 by 30 picture. DrawOn supplies the pictures for these tests, and
 * ExpectOnIdealLine is shared by the short and the far lines.
 */
#include "case_names.h"
#include "line_raster.h"
#include "picture_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
using case_names::PrintTo;

using Wide = __int128;

struct LineCase {
    std::string Name;
    TPixel From, To;
};

// The standard does not promise a std::abs for __int128, so the wide type gets its own.
Wide Abs(Wide V) {
    return V < 0 ? -V : V;
}

QImage DrawOn(int Width, int Height, TPixel From, TPixel To) {
    QImage picture = WhitePicture(Width, Height);
    DrawLineWithoutEnd(picture, From, To, Black);
    return picture;
}

// Along the major axis every step from the start up to the end (excluded) inks one pixel within
// half a pixel of the ideal line, when that lies well inside the picture; nothing else is inked.
// Coordinates must stay within 2^62 so that the products fit 128 bits.
void ExpectOnIdealLine(const QImage& Picture, TPixel From, TPixel To) {
    // Widening comes before subtracting: between -2^62 and 2^62 the difference is 2^63, one more
    // than int64_t holds.
    const Wide dx = Wide(To.X) - From.X, dy = Wide(To.Y) - From.Y;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const Wide steps = xMajor ? Abs(dx) : Abs(dy);
    const Wide dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    const Wide major0 = xMajor ? From.X : From.Y, minor0 = xMajor ? From.Y : From.X;
    const int majorSize = xMajor ? Picture.width() : Picture.height();
    const int minorSize = xMajor ? Picture.height() : Picture.width();
    for (int m = 0; m < majorSize; ++m) {
        // k counts steps from the start, whichever way the line runs. From (10,3) to (2,3), column
        // 10 is k = 0 and column 3 is k = 7; column 2 is k = 8, equal to steps, and must stay
        // blank. For a zero-length line steps is 0, so no k passes and no ink is accepted.
        const Wide k = dMajor > 0 ? m - major0 : major0 - m;
        std::vector<int> inked;
        for (int n = 0; n < minorSize; ++n) {
            if (Picture.pixel(xMajor ? m : n, xMajor ? n : m) == Black) inked.push_back(n);
        }
        if (k < 0 || k >= steps) {
            EXPECT_TRUE(inked.empty()) << "ink beyond the line at major " << m;
            continue;
        }
        const long double ideal = (long double)minor0 + (long double)k * dMinor / steps;
        // Ink is demanded only where rounding up or down stays inside the picture. Nearer the edge
        // the pixel may fall outside, so a blank row or column is accepted there.
        if (ideal >= 1 && ideal <= minorSize - 2) {
            EXPECT_EQ(inked.size(), 1u) << "major " << m;
        }
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_LE(inked.size(), 1u) << "major " << m;
        if (inked.empty()) continue;
        // The distance from the ideal line is multiplied by steps to stay in exact integers. From
        // (1,1) to (4,11), row 6 has k = 5 and an ideal column of 2.5: column 2 gives 10 - 15 = -5
        // and column 3 gives 20 - 15 = 5. Twice 5 does not exceed 10, so either side of a tie
        // passes.
        const Wide offset = (inked[0] - minor0) * steps - k * dMinor;
        EXPECT_LE(2 * Abs(offset), steps) << "major " << m << " minor " << inked[0];
    }
}

class LineInsidePicture : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineInsidePicture, PaintsFromStartUpToButNotIncludingEnd) {
    const LineCase& line = GetParam();
    const QImage picture = DrawOn(16, 16, line.From, line.To);
    EXPECT_EQ(picture.pixel(line.From.X, line.From.Y), Black);
    EXPECT_EQ(picture.pixel(line.To.X, line.To.Y), White);
    const int64_t length =
        std::max(std::abs(line.To.X - line.From.X), std::abs(line.To.Y - line.From.Y));
    // One pixel per major step: (12,2) to (1,6) spans 11 by 4 and must ink 11 pixels.
    EXPECT_EQ(CountPixels(picture, Black), length);
    ExpectOnIdealLine(picture, line.From, line.To);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineInsidePicture,
    ::testing::Values(LineCase{"Rightwards", {2, 3}, {10, 3}},
                      LineCase{"Leftwards", {10, 3}, {2, 3}}, LineCase{"Downwards", {5, 1}, {5, 9}},
                      LineCase{"Upwards", {5, 9}, {5, 1}}, LineCase{"Diagonal", {0, 0}, {7, 7}},
                      LineCase{"DiagonalBack", {9, 9}, {2, 2}}, LineCase{"Steep", {1, 1}, {4, 11}},
                      LineCase{"Shallow", {12, 2}, {1, 6}}, LineCase{"OneStep", {3, 3}, {4, 4}}),
    [](const auto& info) { return info.param.Name; });

TEST(LineRaster, ZeroLengthLinePaintsNothing) {
    EXPECT_EQ(CountPixels(DrawOn(8, 8, {4, 4}, {4, 4}), Black), 0);
}

TEST(LineRaster, NullPictureIsLeftAlone) {
    QImage none;
    DrawLineWithoutEnd(none, {0, 0}, {5, 5}, Black);
    EXPECT_TRUE(none.isNull());
}

// Lines are translation invariant, so a line clipped to a small picture must paint exactly what
// the same line, moved inside a large picture, paints in the matching window.
TEST(LineRaster, ClippedLinePaintsWhatTheWholeLinePaints) {
    // Ends lie up to Offset outside the small picture, so x runs from -150 to 214 and becomes 0 to
    // 364 after the move. Only the last value falls outside the large picture, far from the window
    // that is compared.
    constexpr int Width = 64, Height = 48, Offset = 150;
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> x(-Offset, Width + Offset), y(-Offset, Height + Offset);
    for (int line = 0; line < 2000; ++line) {
        // Braces evaluate their values from left to right, so x is drawn before y and a given
        // library repeats the same lines from the fixed seed.
        const TPixel from{x(random), y(random)}, to{x(random), y(random)};
        const QImage clipped = DrawOn(Width, Height, from, to);
        const QImage whole =
            DrawOn(Width + 2 * Offset, Height + 2 * Offset, {from.X + Offset, from.Y + Offset},
                   {to.X + Offset, to.Y + Offset});
        ASSERT_EQ(clipped, whole.copy(Offset, Offset, Width, Height))
            << "(" << from.X << "," << from.Y << ")-(" << to.X << "," << to.Y << ")";
    }
}

constexpr int64_t Far = 9223372036854775807; // 2^63 - 1

struct RowCase {
    std::string Name;
    TPixel From, To;
    int Row;
};

class HugeHorizontalLine : public ::testing::TestWithParam<RowCase> {};

// A coordinate wrapped to 32 bits would end the line inside the picture or turn it around.
TEST_P(HugeHorizontalLine, FillsItsWholeRowAndNothingElse) {
    const RowCase& line = GetParam();
    const QImage picture = DrawOn(40, 30, line.From, line.To);
    // A full row together with an equal total leaves no ink for other rows.
    EXPECT_EQ(CountPixels(picture, Black, QRect(0, line.Row, 40, 1)), 40);
    EXPECT_EQ(CountPixels(picture, Black), 40);
}

// The leftward line ends at -1 because the end is excluded; ending at 0 would leave column 0
// blank. Across64Bits is 2^64 - 2 steps long, more than int64_t holds.
INSTANTIATE_TEST_SUITE_P(
    FarEnds, HugeHorizontalLine,
    ::testing::Values(RowCase{"To3e9", {0, 0}, {3000000000, 0}, 0},
                      RowCase{"ToJustPast2To32", {0, 5}, {(int64_t(1) << 32) + 50, 5}, 5},
                      RowCase{"FromMinus3e9To3e9", {-3000000000, 7}, {3000000000, 7}, 7},
                      RowCase{"From3e9Leftwards", {3000000000, 9}, {-1, 9}, 9},
                      RowCase{"Across64Bits", {-Far, 29}, {Far, 29}, 29}),
    [](const auto& info) { return info.param.Name; });

struct DiagonalCase {
    std::string Name;
    TPixel From, To;
    bool EndsAtOrigin;
};

class HugeDiagonal : public ::testing::TestWithParam<DiagonalCase> {};

// The expected pixels are stated directly, since the products in ExpectOnIdealLine could pass 128
// bits for Across64Bits. A line that ends at the origin leaves (0,0) white.
TEST_P(HugeDiagonal, InksTheMainDiagonalOnly) {
    const DiagonalCase& line = GetParam();
    const QImage picture = DrawOn(40, 30, line.From, line.To);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inked = x == y && !(line.EndsAtOrigin && x == 0);
            ASSERT_EQ(picture.pixel(x, y) == Black, inked) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FarEnds, HugeDiagonal,
    ::testing::Values(DiagonalCase{"To1e15", {0, 0}, {1000000000000000, 1000000000000000}, false},
                      DiagonalCase{"From1e15", {1000000000000000, 1000000000000000}, {0, 0}, true},
                      DiagonalCase{"Across64Bits", {-Far, -Far}, {Far, Far}, false}),
    [](const auto& info) { return info.param.Name; });

class FarLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FarLine, FollowsItsIdealLineInsideThePicture) {
    const LineCase& line = GetParam();
    ExpectOnIdealLine(DrawOn(40, 30, line.From, line.To), line.From, line.To);
}

// Near2To62 sits at the limit of ExpectOnIdealLine: its largest products are about 2^62 * 2^63 =
// 2^125.
INSTANTIATE_TEST_SUITE_P(
    FarEnds, FarLine,
    ::testing::Values(LineCase{"ThirdSlopeIntoOrigin", {3000000000, 1000000000}, {0, 0}},
                      LineCase{"Shallow", {-1000000000000, 3}, {5000000000000, 40}},
                      LineCase{"Steep", {7, -4000000000000}, {30, 4000000000000}},
                      LineCase{"Near2To62",
                               {-(int64_t(1) << 62), -(int64_t(1) << 62) + 5},
                               {int64_t(1) << 62, (int64_t(1) << 62) - 5}}),
    [](const auto& info) { return info.param.Name; });
} // namespace
