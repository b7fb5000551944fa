// Number literals: what read before reads the same, exponents and a leading point now read, and
// every number the result bar and the program output write reads back as the value it denotes.
#include "engine_harness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

struct LiteralCase {
    const char* Program;
    Extended Value;
    int32_t ErrorCode = 0;
    int32_t ErrorPos = 0;
};

// The value to the bit, and the error with its position.
void ExpectLiterals(const std::vector<LiteralCase>& Cases) {
    for (const LiteralCase& c : Cases) {
        SCOPED_TRACE(c.Program);
        const RunResult r = RunProgram(c.Program);
        EXPECT_EQ(r.Fault, "");
        EXPECT_EQ(r.ErrorCode, c.ErrorCode);
        EXPECT_EQ(r.ErrorPos, c.ErrorPos);
        EXPECT_EQ(r.Value, c.Value) << Text(r.Value) << " instead of " << Text(c.Value);
    }
}

// The value that the text denotes, correctly rounded, as the C library reads it.
Extended Denoted(const std::string& Text) {
    return std::strtold(Text.c_str(), nullptr);
}

TEST(Literal, TextsThatReadBeforeReadTheSame) {
    ExpectLiterals({
        {"1.5", 1.5L},
        {"1.", 1},
        {"0.25*4", 1},
        {"12345678901234567890123", 12345678901234567890123.0L},
        {"e'3;2*e", 6},
        {"E5", 0},
        {"2*E5", 0},
        {"1;e", 0},
        // A letter e without a digit after it, or after its sign, is no exponent.
        {"2E", 0, 11, 2},
        {"2e", 0, 11, 2},
        {"2e+x", 0, 11, 2},
        {"2E+", 0, 11, 2},
        {"2e-", 0, 11, 2},
        {"3E-", 0, 11, 2},
        {"1.5e", 0, 11, 4},
        {"0.5E+", 0, 11, 4},
        {"2E*3", 0, 11, 2},
        {"2e^2", 0, 11, 2},
        {"e'3;2e", 0, 11, 6},
        {"Out(2E)", 0, 12, 6},
        // A second point ends the literal; a point starts a number only before a digit.
        {"1.2.3", 0, 11, 4},
        {"1..5", 0, 11, 3},
        {"..5", 0, 11, 1},
        {"x'.e5", 0, 11, 3},
        {"1.5.e5", 0, 11, 4},
        {"12a", 0, 11, 3},
        {"0x10", 0, 11, 2},
    });
}

TEST(Literal, ExponentsAndALeadingPointRead) {
    ExpectLiterals({
        {"1e-3", 1e-3L},
        {"2.5E+3", 2500},
        {"1e5", 100000},
        {"1E400", 1e400L},
        {"1E20", 1e20L},
        {"1e0001", 10},
        {".5", 0.5L},
        {".5e2", 50},
        {"1.e5", 100000},
        {"0.1e1", 1},
        {"1.23456789012345E-300", 1.23456789012345E-300L},
        {"12345678901234567890e-20", 0.1234567890123456789L},
        {"0e99999", 0},
        {"-2.5E15", -2.5E15L},
        {"2*.5", 1},
        {"x'1e2;x+.5", 100.5L},
        {"e'3;2e1*e", 60},
        {"f(x)=x*1E3;f(.5)", 500},
        {"1.18973149535723176502e4932", LDBL_MAX},
        // Below the range: the nearest value, 0 or a denormal, without a fault.
        {"1e-5000", 0},
        {"4e-4951", std::numeric_limits<Extended>::denorm_min()},
        {"1e-4940", 1e-4940L},
        // An error after an exponent points past it.
        {"1e5)", 0, 11, 4},
        {"1E1E", 0, 11, 4},
        {"1e5.5", 0, 11, 4},
        {"Out(1e-5", 0, 12, 9},
    });
}

// The existing conversion of digits alone: std::from_chars where 19 digits do not suffice.
TEST(Literal, DigitsAloneConvertAsBefore) {
    const std::string texts[] = {
        "3.14159265358979323846264338327950288",
        "0.1000000000000000000001",
        "18446744073709551617",
        "1" + std::string(4000, '0'),
        "0." + std::string(4000, '0') + "7",
        "0." + std::string(6000, '0') + "1",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        Extended before = 0;
        std::from_chars(text.data(), text.data() + text.size(), before);
        const RunResult r = RunProgram(text);
        EXPECT_EQ(r.ErrorCode, 0);
        EXPECT_EQ(r.Value, before);
        EXPECT_EQ(r.Value, Denoted(text));
    }
}

// An exponent beyond the range overflows as arithmetic does, while the text is read, so that
// nothing of it is evaluated; a literal of too many digits stays the parser's error.
TEST(Literal, BeyondTheRange) {
    struct Case {
        const char* Program;
        std::vector<std::string> Events;
    } cases[] = {
        {"1E5000", {}},
        {"0-1e5000", {}},
        {"1.2e4932", {}},
        {"1e99999999999999999999", {}},
        {".1e4934", {}},
        {"f(x)=x*1e5000;1", {}},
        {"#out(a);x'1e5000;#out(b)", {"out a", "var x=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        const RunResult r = RunProgram(c.Program);
        EXPECT_EQ(r.Fault, "Floating point overflow");
        EXPECT_EQ(r.ErrorCode, 0);
        EXPECT_FALSE(r.Evaluated);
        EXPECT_EQ(r.Events, c.Events);
    }
    const RunResult digits = RunProgram("2" + std::string(5000, '0') + "*1e-10");
    EXPECT_EQ(digits.Fault, "");
    EXPECT_EQ(digits.ErrorCode, 6);
    EXPECT_EQ(digits.ErrorPos, 5002);
}

// Values around every decimal exponent of the range, on both sides of 1, with many digits and
// few, and at the ends of the range.
std::vector<Extended> WrittenValues() {
    std::vector<Extended> values = {
        1.23456789012345E-300L,
        123456789012345,
        999999999999999,
        1e15L,
        123456789012345.6L,
        0.0001L,
        0.00001L,
        1.0L / 3,
        2.0L / 3,
        LDBL_MAX,
        LDBL_MIN,
        LDBL_MIN * 1.5L,
        std::nextafter(LDBL_MIN, 1.0L),
        18446744073709551616.0L,
    };
    for (int exponent = -4930; exponent <= 4930; exponent += 293) {
        const Extended scale = std::pow(10.0L, Extended(exponent));
        values.push_back(scale);
        values.push_back(3.14159265358979323846L * scale);
        values.push_back(7.0L / 9 * scale);
    }
    const size_t count = values.size();
    for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
    return values;
}

TEST(Literal, WhatTheResultBarAndTheOutputWriteReadsBack) {
    for (Extended value : WrittenValues()) {
        for (int precision : {15, 5}) {
            const std::string text = FormatValue(value, precision);
            SCOPED_TRACE(text);
            const RunResult r = RunProgram(text);
            EXPECT_EQ(r.Fault, "");
            EXPECT_EQ(r.ErrorCode, 0);
            EXPECT_EQ(r.Value, Denoted(text));
        }
    }
}

} // namespace
