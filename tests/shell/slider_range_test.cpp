/*
 * Checks the arithmetic of slider ranges and of playback without a window. Ranges are made around
 * a value or read from three typed texts, and Shown folds each into one string so that a case
 * compares bounds, step and last position together.
 */
#include "slider_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Shown(const TSliderRange& Range) {
    return DecimalText(Range.Minimum) + " to " + DecimalText(Range.Maximum) + " step " +
           DecimalText(Range.Step) + ", last " + std::to_string(Range.LastPosition());
}

TEST(SliderRangeTest, DefaultsSpanTwiceTheValue) {
    // The number beside each literal is the step's power of ten: 0.3 with -1 gives 0 to 0.6 in
    // steps of 0.1, so 6 is last. Zero cannot be doubled and gets 0 to 10.
    const std::vector<std::pair<std::pair<const char*, int>, const char*>> cases = {
        {{"0.3", -1}, "0 to 0.6 step 0.1, last 6"},
        {{"2.50", -2}, "0 to 5 step 0.01, last 500"},
        {{"-0.5", -1}, "-1 to 1 step 0.1, last 20"},
        {{"0", 0}, "0 to 10 step 1, last 10"},
        {{"3e-3", -3}, "0 to 0.006 step 0.001, last 6"},
    };
    for (const auto& [literal, expected] : cases) {
        SCOPED_TRACE(literal.first);
        EXPECT_EQ(Shown(TSliderRange::Around(*ReadDecimal(literal.first),
                                             TDecimal::PowerOfTen(literal.second))),
                  expected);
    }
}

TEST(SliderRangeTest, TypedRangesMustBeNumbersInOrderWithAPositiveStep) {
    // 2.05 / 0.1 is 20.5; the half step left over adds no position.
    EXPECT_EQ(Shown(*TSliderRange::Read("-1", "1.05", "0.1")), "-1 to 1.05 step 0.1, last 20");
    EXPECT_EQ(DecimalText(TSliderRange::Read("-1", "1", "0.1")->ValueAt(7)), "-0.3");
    // A value above the maximum lands on the last position.
    EXPECT_EQ(TSliderRange::Read("-1", "1", "0.1")->PositionOf(*ReadDecimal("5")), 20);
    const std::vector<std::vector<const char*>> refused = {
        {"1", "1", "0.1"}, {"2", "1", "0.1"}, {"0", "1", "0"},      {"0", "1", "-1"},
        {"", "1", "1"},    {"a", "1", "1"},   {"0", "1e99999", "1"}};
    for (const auto& texts : refused)
        EXPECT_FALSE(TSliderRange::Read(texts[0], texts[1], texts[2]))
            << texts[0] << " " << texts[1] << " " << texts[2];
}

TEST(SliderRangeTest, APlayGoesUpFirstThenBackOrFromTheStartAgain) {
    struct Case {
        double Elapsed;
        TPlayMode Mode;
        int Position;
    };
    // Starting at 2 of 0..10, a sweep lasting 4 s: 0.4 s is one position.
    const std::vector<Case> cases = {
        {0, TPlayMode::BackAndForth, 2},    {1.2, TPlayMode::BackAndForth, 5},
        {3.2, TPlayMode::BackAndForth, 10}, {4.0, TPlayMode::BackAndForth, 8},
        {7.2, TPlayMode::BackAndForth, 0},  {2.8, TPlayMode::Loop, 9},
        {4.0, TPlayMode::Loop, 2},          {3.6, TPlayMode::Loop, 1},
    };
    // At 4.0 s the play has moved 10 positions: 8 up to the end, then 2 back to 8.
    for (const Case& c : cases)
        EXPECT_EQ(PlayedPosition(2, 10, c.Elapsed, 4, c.Mode), c.Position)
            << c.Elapsed << " s, mode " << int(c.Mode);
    EXPECT_EQ(PlayedPosition(0, 0, 1, 4, TPlayMode::Loop), 0) << "a range of one position";
}

} // namespace
