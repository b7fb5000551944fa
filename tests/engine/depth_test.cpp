// Deep nesting computes; nesting beyond the native stack ends with "Stack overflow", not a crash.
#include "engine_harness.h"

#include <gtest/gtest.h>

namespace {

// The limit holds for compiling too, which for these texts of megabytes takes seconds on a busy
// machine: these tests are about depth, not time.
constexpr std::chrono::milliseconds DepthTimeLimit = std::chrono::minutes(1);

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(Depth, TenThousandLevelsCompute) {
    const int n = 10000;
    struct Case {
        std::string Program;
        Extended Value;
    } cases[] = {
        {Repeat("(", n) + "1" + Repeat(")", n), 1},
        {"1" + Repeat("+1", n), n + 1},
        {Repeat("-", n) + "1", 1},
        {Repeat("Sum(", n) + "1" + Repeat(")", n), 1},
        {"n'" + std::to_string(n) + ";f(x)=If(n>0,(n'n-1;f(0)+1),0);f(0)", n},
        {"f(x)=If(x<1,0,1+f(x-1));f(" + std::to_string(n) + ")", n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program.substr(0, 40));
        RunResult r = RunProgram(c.Program, DepthTimeLimit);
        EXPECT_EQ(r.Fault, "");
        EXPECT_EQ(r.ErrorCode, 0);
        EXPECT_EQ(r.Value, c.Value);
    }
}

TEST(Depth, BeyondTheStackIsAFault) {
    const int n = 2000000;
    const std::string cases[] = {
        Repeat("(", n) + "1" + Repeat(")", n),
        Repeat("-", n) + "1",
        Repeat("Sum(", n) + "1" + Repeat(")", n),
        "f(x)=f(x);f(1)",
        "f(x)=f(x+1);f(1)",
        "f(x)=1+f(x);f(1)",
        // Computed in registers, each call given its arguments, which are computed before it.
        "f(x,y)=If(x<0,0,f(x+1,y-x)+y);f(1,2)",
        "f(x)=If(x<0,0,f(x+1)/2);f(1)",
    };
    for (const std::string& program : cases) {
        SCOPED_TRACE(program.substr(0, 40));
        RunResult r = RunProgram(program, DepthTimeLimit);
        EXPECT_EQ(r.Fault, "Stack overflow");
    }
}

// Statements follow one another however many there are: a sequence is no nesting, at the top,
// in parentheses, as a loop's body or as a function's.
TEST(Depth, AMillionStatementsCompute) {
    const int n = 1000000;
    const std::string statements = Repeat("a'a+1;", n);
    const std::string cases[] = {
        statements + "a",
        "(" + statements + "a)",
        "i'0;While(i<1,(" + statements + "i'1));a",
        "f(x)=(" + statements + "x);f(0)+a",
    };
    for (const std::string& program : cases) {
        SCOPED_TRACE(program.substr(0, 40));
        RunResult r = RunProgram(program, DepthTimeLimit);
        EXPECT_EQ(r.Fault, "");
        EXPECT_EQ(r.ErrorCode, 0);
        EXPECT_EQ(r.Value, n);
    }
}

// A long chain is read by a loop but evaluated by recursion: it computes where the stack
// allows, and is a fault where it does not.
TEST(Depth, LongChainComputesOrFaults) {
    const int n = 2000000;
    RunResult r = RunProgram("1" + Repeat("+1", n), DepthTimeLimit);
    EXPECT_TRUE(r.Fault == "Stack overflow" || (r.Fault.empty() && r.Value == n + 1))
        << r.Fault << " " << Text(r.Value);
}

} // namespace
