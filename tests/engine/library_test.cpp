// The library functions: values, evaluation order, events, the loop guard and the faults.
#include "engine_harness.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// One row of a table: a program, the value it must return, and the complete list of its events in
// order, so an empty list demands that nothing leaves the run. ErrorCode defaults to 0, so a row
// that omits it also asserts that no error was raised.
struct LibraryCase {
    const char* Program;
    Extended Value;
    std::vector<std::string> Events;
    int32_t ErrorCode = 0;
};

// Values are compared as text of 17 significant digits, not to the bit. Rows must end without a
// fault; programs that fault go in the Faults table. Where an error is expected its position must
// be -1; without one the position is not checked.
void ExpectCases(std::initializer_list<LibraryCase> cases) {
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.Program);
        RunResult r = RunProgram(c.Program);
        EXPECT_EQ(r.Fault, "");
        EXPECT_EQ(Text(r.Value), Text(c.Value));
        EXPECT_EQ(r.Events, c.Events);
        EXPECT_EQ(r.ErrorCode, c.ErrorCode);
        if (c.ErrorCode) {
            EXPECT_EQ(r.ErrorPos, -1);
        }
    }
}

// Case counts its choices from 0, so selector 2 picks 12 from 10,11,12,13. In If, anything nonzero
// counts as true, negative fractions included. The event "var a=0" comes from a's first mention in
// the text; the absence of "var a=1" shows that the branch was skipped.
TEST(Library, SelectionEvaluatesOnlyWhatItChooses) {
    ExpectCases({
        {"Case(2,10,11,12,13)", 12, {}},
        {"Case(4,Out(10),Out(11))", 4, {}},
        {"Case(1,10)", 0, {}},
        {"Case(0.5,10,11)", 0.5L, {}},
        {"Case(3,0,1,2,Out(7))", 7, {"out 7; "}},
        {"If(0,a'1,2)", 2, {"var a=0"}},
        {"If(3,5)", 5, {}},
        {"If(0,5)", 0, {}},
        {"If(0-0.1,Out(1),Out(2))", 1, {"out 1; "}},
    });
}

// Error 5 ends a loop whose first pass made no assignment: Out(i) therefore prints just once. The
// first "var i=0" is the variable appearing, the second its assignment.
TEST(Library, WhileAndItsGuard) {
    ExpectCases({
        {"i'0;While(i<3,i'i+1)", 3, {"var i=0", "var i=0", "var i=1", "var i=2", "var i=3"}},
        {"i'0;While(i<1,Out(i))", 0, {"var i=0", "var i=0", "out 0; "}, 5},
        {"While(1,0)", 0, {}, 5},
        {"While(0,Out(1))", 0, {}},
        // An assignment in the condition counts for the guard.
        {"i'0;While((i'i+1)<2,0)", 0, {"var i=0", "var i=0", "var i=1", "var i=2"}},
        // The inner loop clears the shared flag, so the outer pass ends without an assignment.
        {"i'0;While(i<2,(i'i+1;While(0,0)))", 0, {"var i=0", "var i=0", "var i=1"}, 5},
        // ... unless the outer condition assigns afterwards.
        {"i'0;j'0;While((j'j+1)<3,(i'i+1;While(0,0)))",
         0,
         {"var i=0", "var j=0", "var i=0", "var j=0", "var j=1", "var i=1", "var j=2", "var i=2",
          "var j=3"}},
        // A refused assignment does not count.
        {"i'0;RdOn(i);While(i<1,i'1)", 1, {"var i=0", "var i=0"}, 5},
        // Only the first pass can trip the guard.
        {"i'0;While(i<3,(i'i+1;Out(i)))",
         3,
         {"var i=0", "var i=0", "var i=1", "out 1; ", "var i=2", "out 2; ", "var i=3", "out 3; "}},
    });
}

// Halves go to the even multiple: 7/2 is 3.5, giving 4*2 = 8, while 5/2 is 2.5, giving 2*2 = 4.
// Round evaluates its step before its value. Avg keeps a running mean: 1, then 1.5, then
// (3+2*1.5)/3.
TEST(Library, OutAvgSumRound) {
    ExpectCases({
        {"Out(\"x=\",2,3)", 3, {"out x=2; 3; "}},
        {"Out(1,2,3,Out(4))", 3, {"out 1; 2; 3; "}},
        {"Out(\"a\",Out(\"b\",Out(5)),6)", 6, {"out 5; ", "out b5; ", "out a5; 6; "}},
        {"Out(\"hi\")", 0, {"out hi"}},
        {"Out((\"hi\"))", 0, {"out hi"}},
        {"Out(1/3,2/3,123456)", 123456, {"out 0.33333; 0.66667; 1.2346E5; "}},
        {"p(s)=Out(s);p(\"a\")", 0, {"out 0; "}, 10},
        {"Avg(1,2,6)", 3, {}},
        {"Avg(4)", 4, {}},
        {"Avg(Out(1),Out(2),Out(3))", (3 + 2 * 1.5L) / 3, {"out 1; ", "out 2; ", "out 3; "}},
        {"Sum(1,2,3,4)", 6, {}},
        {"Sum(Out(1),Out(2))", 3, {"out 1; ", "out 2; "}},
        {"Round(2.5)", 2, {}},
        {"Round(3.5)", 4, {}},
        {"Round(0-2.5)", -2, {}},
        {"Round(7,2)", 8, {}},
        {"Round(5,2)", 4, {}},
        {"Round(Out(7),Out(2))", 8, {"out 2; ", "out 7; "}},
        {"Round(1,0.3)", 3 * 0.3L, {}},
    });
}

// Frac keeps the sign of its argument. At 2^63 in magnitude Sin and Cos give 0, whereas Tg faults
// there.
TEST(Library, ElementaryFunctions) {
    ExpectCases({
        {"Frac(0-2.75)", -0.75L, {}},
        {"Frac(3)", 0, {}},
        {"Frac(2.75)", 0.75L, {}},
        {"Sin(0)", 0, {}},
        {"Cos(0)", 1, {}},
        {"Sin(9223372036854775808)", 0, {}},
        {"Cos(0-9223372036854775808)", 0, {}},
        {"Tg(0)", 0, {}},
        {"ATg(0)", 0, {}},
        {"Ln(1)", 0, {}},
    });
    EXPECT_EQ(RunProgram("ATg(10^4000)").Value, Extended(std::atan(1.0L) * 2));
}

// Each component is multiplied by 255, truncated and cut to its low byte, red lowest: 0.5 gives
// 127, so 127*256+255 = 32767; 1.5 gives 382, hence 126; -0.1 gives -25, hence 231. Color
// evaluates its arguments last to first, Point first to last, and Break not at all.
TEST(Library, PlottingEventsAndMarkers) {
    ExpectCases({
        {"Color(1,0.5,0)", 0, {"color 32767"}},
        {"Color(0,0,1)", 0, {"color 16711680"}},
        {"Color(1.5,0,0)", 0, {"color 126"}},
        {"Color(0-0.1,0,0)", 0, {"color 231"}},
        {"Color(1)", 0, {"color 255"}},
        {"Color(Out(1),Out(0),Out(0.5))", 0, {"out 0.5; ", "out 0; ", "out 1; ", "color 8323327"}},
        {"Point(2,3)", 0, {"point 2 3"}},
        {"Point(Out(1),Out(2))", 0, {"out 1; ", "out 2; ", "point 1 2"}},
        {"Break(Out(1))", 0, {"break"}},
        {"x'1;RdOn(x);x'2;x", 1, {"var x=0", "var x=1"}, 15},
        {"RdOn(x+0);x'2", 2, {"var x=0", "var x=2"}},
        {"f(p)=RdOn(p);x'0;f(x);x'3", 3, {"var x=0", "var x=0", "var x=3"}},
        {"Ass(x)", 1, {"var x=0"}},
        {"Ass(0)", 1, {}},
        {"Ass(#var(q))", 0, {"var q=0"}},
        {"f(p)=Ass(p);f(0)", 1, {}},
    });
}

// Overflow can strike in an intermediate step: for Avg(0,10^4932,10^4932) the mean of the first
// two fits, but adding twice that mean to the third value does not.
TEST(Library, Faults) {
    struct Case {
        const char* Program;
        const char* Fault;
    } cases[] = {
        {"Ln(0)", "Floating point division by zero"},
        {"Ln(0-1)", "Invalid floating point operation"},
        {"Tg(9223372036854775808)", "Invalid floating point operation"},
        {"Round(1,0)", "Floating point division by zero"},
        {"Round(0,0)", "Invalid floating point operation"},
        {"Round(9223372036854775808)", "Invalid floating point operation"},
        {"Round(0-9223372036854775808)", "Invalid floating point operation"},
        {"Round(10^30,0.5)", "Invalid floating point operation"},
        {"Round(10^4932,0.01)", "Floating point overflow"},
        {"Color(40000000000000000000,0,0)", "Invalid floating point operation"},
        {"Color(0,0,10^4930*100)", "Floating point overflow"},
        {"Sum(10^4932,10^4932)", "Floating point overflow"},
        {"Avg(10^4932,10^4932)", "Floating point overflow"},
        {"Avg(0,10^4932,10^4932)", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        EXPECT_EQ(RunProgram(c.Program).Fault, c.Fault);
    }
    // The largest 64-bit integer still rounds; one more faults in the table above.
    EXPECT_EQ(RunProgram("Round(9223372036854775807)").Value, 9223372036854775807.0L);
}

// The assignment in every pass satisfies the guard, so only the time limit can end this loop. More
// than two events prove that the body ran, as i'0 alone leaves two.
TEST(Library, TimeLimitEndsALoopThatKeepsAssigning) {
    RunResult r = RunProgram("i'0;While(1,i'i+1)", std::chrono::milliseconds(100));
    EXPECT_EQ(r.Fault, "Calculation time limit exceeded");
    EXPECT_GT(r.Events.size(), 2u);
}

// A recursion of 2^60 calls, computed in registers, each call given its argument.
TEST(Library, TimeLimitEndsARecursionThatOnlyComputes) {
    RunResult r =
        RunProgram("Out(1);h(x)=If(x>0,h(x-1)+h(x-1),1);h(60)", std::chrono::milliseconds(100));
    EXPECT_EQ(r.Fault, "Calculation time limit exceeded");
    EXPECT_EQ(r.Events, std::vector<std::string>{"out 1; "});
}

} // namespace
