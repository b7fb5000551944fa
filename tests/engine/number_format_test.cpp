/*
 * Checks the text FormatValue makes of a number, table by table. Each case pairs a value and a
 * precision with the exact text expected, and ExpectFormats compares a whole table under one
 * decimal separator. The tables cover the choice between fixed and exponent form, rounding at and
 * beside exact ties, the ends of the range, values that are not finite, and separators. The
 * expected texts rely on Extended having a 64-bit mantissa, so most values are written with the L
 * suffix.
 */
#include "compiling.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Precision counts significant digits, not decimals. A value written without the L suffix is
// computed as double and brings its rounding error along, which some cases want.
struct FormatCase {
    Extended Value;
    int Precision;
    std::string Expected;
};

void ExpectFormats(const std::vector<FormatCase>& Cases, std::string_view Separator = ".") {
    for (const FormatCase& c : Cases) {
        // The hex form is there because neighbours of a tie look the same once cast to double;
        // defaultfloat then restores the stream for the numbers that follow.
        EXPECT_EQ(FormatValue(c.Value, c.Precision, Separator), c.Expected)
            << "value " << static_cast<double>(c.Value) << " (hex " << std::hexfloat << c.Value
            << std::defaultfloat << "), precision " << c.Precision << ", separator \"" << Separator
            << "\"";
    }
}

// Fixed form serves exponents from -4 up to one below the precision: 12345 stays as it is, 100000
// becomes 1E5, 0.0001 stays and 0.00001 becomes 1E-5. Trailing zeros are dropped, and the exponent
// gets neither a plus sign nor padding.
TEST(FormatValueTest, ProgramOutputUsesFiveDigits) {
    ExpectFormats({
        {1.0L / 3, 5, "0.33333"},
        {2.0L / 3, 5, "0.66667"},
        {12345.67L, 5, "12346"},
        {123456, 5, "1.2346E5"},
        {0.0001L, 5, "0.0001"},
        {0.00012345L, 5, "0.00012345"},
        {0.000123456L, 5, "0.00012346"},
        {0.00001L, 5, "1E-5"},
        {1.5e-7L, 5, "1.5E-7"},
        {-2.5L, 5, "-2.5"},
        {1e20L, 5, "1E20"},
        {100000, 5, "1E5"},
        {120000, 5, "1.2E5"},
        {12345, 5, "12345"},
        {1234.5L, 5, "1234.5"},
        {1, 5, "1"},
        {10, 5, "10"},
        {0.5L, 5, "0.5"},
        {-1e-10L, 5, "-1E-10"},
        {1e100L, 5, "1E100"},
        {1e-100L, 5, "1E-100"},
    });
}

TEST(FormatValueTest, DefaultsAreFiveDigitsAndFullStop) {
    EXPECT_EQ(FormatValue(1.0L / 3), "0.33333");
    EXPECT_EQ(FormatValue(123456), "1.2346E5");
}

// With 15 digits the fixed form ends at exponent 14: 999999999999999 is written out, 1e15 is not.
TEST(FormatValueTest, ResultBarUsesFifteenDigitsAndFixedFormUpToExponentFifteen) {
    ExpectFormats({
        {123456, 15, "123456"},
        {123456.789L, 15, "123456.789"},
        {999999999999999.0L, 15, "999999999999999"},
        {1e15L, 15, "1E15"},
        {1e16L, 15, "1E16"},
        {12345678901234567.0L, 15, "1.23456789012346E16"},
        {1.0L / 3, 15, "0.333333333333333"},
        {2.0L / 3, 15, "0.666666666666667"},
        {0.1L + 0.2L, 15, "0.3"},
        {0.1 + 0.2, 15, "0.3"},
        {-1e-4L, 15, "-0.0001"},
        {1.23456789012345678e-5L, 15, "1.23456789012346E-5"},
        // More digits show the double's binary error that fifteen hide.
        {0.1 + 0.2, 18, "0.300000000000000044"},
    });
}

// Precision 0 acts as 1: 25 is a tie between 20 and 30 and goes up, and exponent 1 is no longer
// below the precision, hence 3E1.
TEST(FormatValueTest, PrecisionOutsideOneToEighteenIsClamped) {
    ExpectFormats({
        {25, 0, "3E1"},
        {0.25L, -3, "0.3"},
        {0.1 + 0.2, 100, "0.300000000000000044"},
    });
}

// printf would round all of these ties to even; the format rounds them away from zero.
TEST(FormatValueTest, ExactTiesRoundAwayFromZero) {
    // These values are exact in binary, otherwise they would be no ties. 123465 lies halfway
    // between 123460 and 123470; rounding to even would give 1.2346E5.
    ExpectFormats({
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-0.13"},
        {0.625L, 2, "0.63"},
        {2.5L, 1, "3"},
        {-2.5L, 1, "-3"},
        {123465, 5, "1.2347E5"},
        {1234567890123425.0L, 15, "1.23456789012343E15"},
        {2.5e26L, 1, "3E26"},
        {0.0009765625L, 6, "0.000976563"},              // 2^-10
        {9.5367431640625e-7L, 13, "9.536743164063E-7"}, // 2^-20
    });
}

// The neighbours of a tie print like the tie with a few more digits but are no ties.
TEST(FormatValueTest, NeighboursOfTiesRoundToTheNearerSide) {
    // The neighbours of 2.5e26 differ from it by 2^24, around the nineteenth digit, so rounding a
    // decimal text of 17 digits once more would take them for the tie.
    ExpectFormats({
        {std::nextafter(0.125L, 0.0L), 2, "0.12"},
        {std::nextafter(0.125L, 1.0L), 2, "0.13"},
        {std::nextafter(-0.125L, 0.0L), 2, "-0.12"},
        {std::nextafter(2.5e26L, 0.0L), 1, "2E26"},
        {std::nextafter(2.5e26L, 1e27L), 1, "3E26"},
        {std::nextafter(0.0009765625L, 0.0L), 6, "0.000976562"},
    });
}

// The exponent comes from the rounded digits, so rounding can move a value across the
// boundaries of the fixed form.
TEST(FormatValueTest, ExponentFollowsRounding) {
    // 99999.5 becomes 100000 at five digits, so its exponent is 5 and the text 1E5; the unrounded
    // exponent 4 would have kept the fixed form. At the lower end, 0.0000999996 rounds up to
    // 0.0001 and leaves the exponent form.
    ExpectFormats({
        {99999.5L, 5, "1E5"},
        {99999.4L, 5, "99999"},
        {-99999.5L, 5, "-1E5"},
        {999999999999999.5L, 15, "1E15"},
        {0.000099999L, 5, "9.9999E-5"},
        {0.0000999996L, 5, "0.0001"},
        {9.99996L, 5, "10"},
        {0.999996L, 5, "1"},
    });
}

TEST(FormatValueTest, ExtremesOfTheRange) {
    ExpectFormats({
        {LDBL_MAX, 5, "1.1897E4932"},
        {-LDBL_MAX, 5, "-1.1897E4932"},
        {LDBL_MAX, 15, "1.18973149535723E4932"},
        {LDBL_MIN, 5, "3.3621E-4932"},
        {-LDBL_MIN, 5, "-3.3621E-4932"},
        {LDBL_MIN, 15, "3.36210314311209E-4932"},
    });
}

// Everything smaller in magnitude than LDBL_MIN is written as a plain 0, without a minus sign;
// LDBL_MIN itself still gets its digits.
TEST(FormatValueTest, ZeroAndDenormalsGiveZero) {
    ExpectFormats({
        {0, 5, "0"},
        {-0.0L, 5, "0"},
        {0, 15, "0"},
        {std::nextafter(LDBL_MIN, 0.0L), 5, "0"},
        {LDBL_MIN / 2, 15, "0"},
        {-LDBL_MIN / 4, 5, "0"},
        {std::numeric_limits<Extended>::denorm_min(), 5, "0"},
    });
}

TEST(FormatValueTest, NonFiniteValuesHaveNames) {
    ExpectFormats({
        {std::numeric_limits<Extended>::quiet_NaN(), 5, "NAN"},
        {std::numeric_limits<Extended>::infinity(), 5, "INF"},
        {-std::numeric_limits<Extended>::infinity(), 15, "-INF"},
    });
}

TEST(FormatValueTest, SeparatorIsWrittenAsGiven) {
    const std::vector<FormatCase> comma = {
        {1.0L / 3, 5, "0,33333"},
        {123456, 5, "1,2346E5"},
        {0.00012345L, 5, "0,00012345"},
        {-2.5L, 15, "-2,5"},
        {12345, 5, "12345"},
        {1e20L, 5, "1E20"},
        {123456.789L, 15, "123456,789"},
    };
    // Whole numbers and a bare 1E20 have no fraction, so no separator may appear in them.
    ExpectFormats(comma, ",");

    // The Arabic decimal separator takes two bytes in UTF-8.
    const std::vector<FormatCase> arabic = {
        {2.5L, 5, "2\u066B5"},
        {1.5e-7L, 5, "1\u066B5E-7"},
        {0.001L, 5, "0\u066B001"},
        {100, 5, "100"},
    };
    // The separator has to be copied as a whole string; handling it as a single char would break
    // the character apart.
    ExpectFormats(arabic, "\u066B");
}

} // namespace
