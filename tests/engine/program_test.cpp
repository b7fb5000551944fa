// Programs in prepared form with the value, the error and the events that the user sees.
#include "engine_harness.h"

#include <gtest/gtest.h>

namespace {

// Runs short programs through RunProgram and compares the result with tables of expected outcomes.
// A ProgramCase row goes to ExpectProgram, which checks value, error code and position and
// requires that no fault occurred. Tests that care about events, faults or rounding call
// RunProgram themselves and check just those fields. An error and a fault are different outcomes
// here: an error leaves a code and may let evaluation go on, while a fault ends the run with a
// message. The parser tests come first, then the evaluator tests, which cover operators, call
// frames, library functions, evaluation order and faults.
struct ProgramCase {
    const char* Program;
    Extended Value;
    // Zero means no error, so a row that gives only a value also asserts that the program raises
    // none.
    int32_t ErrorCode = 0;
    // Counted from 1 in the program text for compile errors, and -1 in the rows whose error is
    // raised during evaluation.
    int32_t ErrorPos = 0;
};

void ExpectProgram(const ProgramCase& c) {
    SCOPED_TRACE(c.Program);
    RunResult r = RunProgram(c.Program);
    // Checked in each row, so a program expected to fault cannot go in these tables; it belongs in
    // FaultsEndTheRunAtOnce.
    EXPECT_EQ(r.Fault, "");
    EXPECT_EQ(Text(r.Value), Text(c.Value));
    EXPECT_EQ(r.ErrorCode, c.ErrorCode);
    // The position is compared only for rows that expect an error, so a position given beside code
    // 0 would go unchecked.
    if (c.ErrorCode != 0) {
        EXPECT_EQ(r.ErrorPos, c.ErrorPos);
    }
}

// Several rows pin down unusual grouping. Powers group from the left, so 2^3^2 is 8^2 = 64, and
// unary minus binds tighter than a power, so -2^2 is 4. Comparisons yield 1 or 0 and chain from
// the left: 3>2>1 becomes 1>1, which is 0.
TEST(Parser, GrammarAndPrecedence) {
    const ProgramCase cases[] = {
        {"a'2;b'a*3+1", 7},
        {"1+2*3", 7},
        {"2^3^2", 64},
        {"2*3^2", 18},
        {"-2^2", 4},
        {"7-2-1", 4},
        {"1<2<3", 1},
        {"3>2>1", 0},
        {"1&0|1", 1},
        {"0|0&1", 0},
        {"2{2", 1},
        {"2}3", 0},
        {"2!3", 1},
        {"2=2", 1},
        {"x'1+2", 3},
        {"f(a,b)=a*b;f(2,3)", 6},
        {"x+1", 1},
        {"1.5", 1.5L},
        {"1.", 1},
        {".5", 0.5L},
        {"0.25*4", 1},
        {"#var(k);k'5", 5},
        {"#out(Hi);1", 1},
        {"Point(0,0);Break()", 0},
        {"Break()", 0},
        {"Add(1,2)*Neg(3)", -9},
        {"If(1>0,(y'1;y+1),y'2)", 2},
        {"Out((a'1;a))", 1},
        // A function may call itself: it is registered before its parameters are read.
        {"f(x)=If(x>0,1,f(1));f(0)", 1},
        // A second definition reads as a call of the first, compared with the right side.
        {"f(x)=x*2;f(x)=x*2", 1},
        {"abcdefghijklmnopqrst(x)=x;abcdefghijklmnopqrst(3)", 3},
        {"f(abcdefghijklmnopqrst)=abcdefghijklmnopqrst*2;f(4)", 8},
    };
    for (const ProgramCase& c : cases) ExpectProgram(c);
}

// Text that ends too soon is mostly reported one past its last character: "Sin(1," has six
// characters and gives 7. A lone "-" and a bare "Sin" give two past it, 3 and 5. In the call with
// six arguments, position 19 is the comma after the fifth.
TEST(Parser, ErrorsAndTheirPositions) {
    // The error left is the last one raised; a compile error means no evaluation (value 0).
    const ProgramCase cases[] = {
        {"x'y'1", 0, 11, 4},      {"1)", 0, 11, 2},
        {"Sin+1", 0, 8, 5},       {"Sin(1,", 0, 12, 7},
        {"(1+2", 0, 7, 5},        {"\"ab", 0, 9, 4},
        {"#var(k)k'5", 0, 11, 8}, {"f(x)=x;f(1,2,3,4,5,6)", 0, 12, 19},
        {"1.2.3", 0, 11, 4},      {"..5", 0, 11, 1},
        {"1+", 0, 13, 3},         {"1&", 0, 13, 3},
        {"1&)", 0, 13, 3},        {"1<;2", 0, 13, 3},
        {"-", 0, 13, 2},          {"f(x)x", 0, 11, 5},
        {"f(x=x", 0, 12, 4},      {"f(x,", 0, 12, 5},
        {"f(", 0, 12, 3},         {"Out(1,", 0, 12, 7},
        {"Sin", 0, 8, 5},         {"x'", 0, 13, 3},
        {"1;", 0, 13, 3},
    };
    for (const ProgramCase& c : cases) ExpectProgram(c);
}

// The literal is 5001 characters long, so position 5002 is the plus sign that follows it.
TEST(Parser, HugeLiteralRaisesError6AfterIt) {
    std::string literal = "1" + std::string(5000, '0');
    RunResult r = RunProgram(literal + "+1");
    EXPECT_EQ(r.ErrorCode, 6);
    EXPECT_EQ(r.ErrorPos, 5002);
    // The opposite extreme raises nothing: 10^-6001 lies below the smallest extended value and
    // reads as zero.
    RunResult tiny = RunProgram("0." + std::string(6000, '0') + "1");
    EXPECT_EQ(tiny.ErrorCode, 0);
    EXPECT_EQ(tiny.Value, 0);
}

TEST(Parser, StringsDirectivesAndDeclarationsRunWhileParsing) {
    struct Case {
        const char* Program;
        std::vector<std::string> Events;
    } cases[] = {
        {"x+1", {"var x=0"}},
        {"Out(\"a@\"b\")", {"out a\"b"}},
        {"Out(\"a@@b\")", {"out a@b"}},
        {"#out(Hi);Out(1)", {"out Hi", "out 1; "}},
        // Directive output comes even when the text then fails to compile.
        {"#out(x@)y);(", {"out x)y"}},
        {"#out(unclosed", {"out unclosed"}},
        {"#var(k);#var(k);k'2", {"var k=0", "var k=0", "var k=2"}},
        {"#var();#Out(a);#other(b);1", {}},
        {"Point(0,0);Break()", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        // Only the events are compared, in order and in full, so an extra event fails the row but
        // a compile error does not.
        EXPECT_EQ(RunProgram(c.Program).Events, c.Events);
    }
}

// Division by zero records error 1, gives the left operand and lets later statements run, so 1/0;5
// is still 5. Arguments are evaluated at each read: in f(a'a+1)*10+a with a at 1, x*x reads 2 and
// then 3, giving 6*10+3 = 63. A missing argument reads as 0, and assigning to it raises no error,
// unlike assigning to a literal argument.
TEST(Evaluator, OperatorsAssignmentsAndLazyParameters) {
    const ProgramCase cases[] = {
        {"1/0", 1, 1, -1},
        {"0/0", 0, 1, -1},
        {"1/0;5", 5, 1, -1},
        {"1+\"a\"", 1, 10, -1},
        {"0^0", 1},
        {"0^2", 0},
        {"2^10", 1024},
        {"(0-2)^3", -8},
        {"2^(0-2)", 0.25L},
        {"x'7.3;1\\x", 7.3L},
        {"(0-1)\\2", 0.5L},
        {"a'0;b'0&(a'1);a", 0},
        {"a'0;b'1|(a'1);a", 0},
        {"a'0;b'1&(a'1);a", 1},
        {"a'0;b'Xor(1,a'5);a", 5},
        {"~0", 1},
        {"~2", 0},
        {"-~0", -1},
        {"Xor(1,2)", 0},
        {"Xor(0,3)", 1},
        {"a'5", 5},
        {"3'4", 0, 14, -1},
        {"(a+1)'4", 0, 14, -1},
        {"RdOn(a);a'2", 2, 15, -1},
        {"a'1;a+1", 2},
        {"inc(v)=(v'v+1);b'1;inc(b);b", 2},
        {"set(v)=(v'7);set(3)", 7, 14, -1},
        {"set(v)=(v'7);set()", 0},
        {"set(v,w)=(w'7);set(1)", 7},
        {"f(x,y)=x-y;f(5)", 5},
        {"f(x)=x*x;a'1;f(a'a+1)*10+a", 63},
        {"f(x)=0;a'1;f(a'9);a", 1},
        {"10^4096>10^4095", 1},
    };
    for (const ProgramCase& c : cases) ExpectProgram(c);
}

// Each call reads its parameters in its own frame: a nested call never rebinds the caller's, and
// a parameter passed on is read, lazily, in the frame that passed it.
TEST(Evaluator, EveryCallBindsItsOwnFrame) {
    // Many rows put a parameter at different places in caller and callee, so that mixed-up frames
    // change the value. In h(1), g(x+1)+x must give 2*10+1 = 21, with x still 1 after g returns.
    // The swap row passes (1,2), (2,1), (1,2), (2,1) as n falls from 3 to 0, hence 21.
    const ProgramCase cases[] = {
        {"g(z)=z;f(x)=g(2)+x;f(5)", 7},
        {"g(z)=z;h(x)=g(x);h(1)", 1},
        {"g(z)=z*10;h(x)=g(x+1)+x;h(1)", 21},
        {"r(x)=2\\x;f(a,x)=r(x);f(0,16)", 4},
        {"m(a,b)=If(a>b,a,b);f(a,x)=m(x,2);f(0,5)", 5},
        {"fact(n)=If(n<2,1,n*fact(n-1));fact(20)", 2432902008176640000.0L},
        {"fib(n)=If(n<2,n,fib(n-1)+fib(n-2));fib(20)", 6765},
        {"d(n)=If(n<1,0,1+d(n-1));d(10000)", 10000},
        // Two parameters swapped on every level of a recursion.
        {"s(a,b,n)=If(n<1,a*10+b,s(b,a,n-1));s(1,2,3)", 21},
        // Arguments stay lazy: read twice, assigned twice; never read, never assigned.
        {"f(x)=x*x;a'1;f(a'a+1)*10+a", 63},
        {"g(y)=y*y;f(x)=g(x);a'1;f(a'a+1)*10+a", 63},
        {"f(x)=0;a'1;f(a'9);a", 1},
        {"g(y)=0;f(x)=g(x);a'1;f(a'9);a", 1},
        // Assignment reaches the caller's node through every level it was passed on.
        {"inc(v)=(v'v+1);twice(w)=(inc(w);inc(w));a'5;twice(a);a", 7},
        {"set(v)=(v'7);pass(w)=set(w);pass(3)", 7, 14, -1},
        {"set(v)=(v'7);pass(w)=set(w);pass()", 0},
        {"set(v)=(v'7);pass(w,u)=set(u);a'1;pass(a);a", 1},
        {"f(x)=(RdOn(x);x'3);a'1;f(a);a", 3},
        // A parameter read outside the call that bound it reads its caller's argument.
        {"g(z)=z+x;x'1;f(x)=g(5);f(2)", 6},
        {"f(x,y,z,u,v)=x+y*10+z*100+u*1000+v*10000;g(a,b,c,d,e)=f(e,d,c,b,a);g(1,2,3,4,5)", 12345},
    };
    for (const ProgramCase& c : cases) ExpectProgram(c);
}

// Every built-in and operator composes with a parameter.
TEST(Evaluator, LibraryFunctionsComposeWithParameters) {
    const struct {
        const char* Call; // of x, written as the library function takes it
        // The same expression with 3 in place of x, or simply the result it should have.
        const char* Direct;
    } cases[] = {
        {"Sin(x)", "Sin(3)"},
        {"Cos(x)", "Cos(3)"},
        {"Tg(x)", "Tg(3)"},
        {"ATg(x)", "ATg(3)"},
        {"Ln(x)", "Ln(3)"},
        {"Frac(x/2)", "Frac(1.5)"},
        {"Case(x-2,1,2,3,4)", "2"},
        {"If(x,7,8)", "7"},
        {"Avg(x,1,2)", "2"},
        {"Sum(x,1,2)", "6"},
        {"Round(x/2)", "2"},
        {"Round(x,2)", "4"},
        {"Out(x)", "3"},
        {"Xor(x,0)", "1"},
        {"x^2+x\\8", "9+3\\8"},
        {"Point(x,x)", "0"},
        {"Color(x,0,0)", "0"},
        {"Ass(x)", "1"},
        {"(x<4)&(x>2)|Not(x)", "1"},
        {"-x*x/x-x", "-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Call);
        // The tested parameter is third and the first two arguments are 9, so reading the wrong
        // parameter shows up as a different value.
        const std::string definitions = "f(a,b,x)=" + std::string(c.Call) + ";";
        RunResult called = RunProgram(definitions + "f(9,9,3)");
        RunResult direct = RunProgram(c.Direct);
        EXPECT_EQ(called.Fault, "");
        EXPECT_EQ(Text(called.Value), Text(direct.Value));
    }
}

// These results are compared with a tolerance instead of exactly. Near 2 neighbouring doubles are
// at most about 4.4e-16 apart, so 1e-15 allows only a few units in the last place.
TEST(Evaluator, RootsAndFractionalPowersWithinRounding) {
    EXPECT_NEAR(double(RunProgram("3\\8").Value), 2.0, 1e-15);
    EXPECT_NEAR(double(RunProgram("4^0.5").Value), 2.0, 1e-15);
}

// The root operator evaluates its right operand before its left, while subtraction goes left to
// right. A variable's first event, with value 0, comes from its declaration during parsing, and an
// assignment refused by RdOn adds no event.
TEST(Evaluator, EvaluationOrderShowsInEvents) {
    struct Case {
        const char* Program;
        std::vector<std::string> Events;
    } cases[] = {
        {"Out(1)\\Out(8)", {"out 8; ", "out 1; "}},
        {"Out(1)-Out(2)", {"out 1; ", "out 2; "}},
        {"a'5", {"var a=0", "var a=5"}},
        {"RdOn(a);a'2", {"var a=0"}},
        {"f(x)=x*x;a'1;f(a'a+1)", {"var a=0", "var a=1", "var a=2", "var a=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        EXPECT_EQ(RunProgram(c.Program).Events, c.Events);
    }
}

// A zero base with a negative power faults, whereas the / operator only records an error. The two
// rows with base 0.5 fit a power followed by a reciprocal: 2^-16400 is still representable and its
// reciprocal overflows, while 2^-100000 has already become zero, so the reciprocal divides by
// zero.
TEST(Evaluator, FaultsEndTheRunAtOnce) {
    struct Case {
        const char* Program;
        const char* Fault;
    } cases[] = {
        {"0^(0-1)", "Floating point division by zero"},
        {"0^(0-0.5)", "Floating point division by zero"},
        {"0\\5", "Floating point division by zero"},
        {"(0-8)^(1/3)", "Invalid floating point operation"},
        {"(0-2)^3000000000", "Invalid floating point operation"},
        {"10^5000", "Floating point overflow"},
        {"10^4932*10", "Floating point overflow"},
        {"0-10^4932*10", "Floating point overflow"},
        {"10^4932+10^4932", "Floating point overflow"},
        {"10^4932/0.01", "Floating point overflow"},
        {"0.5^(0-16400)", "Floating point overflow"},
        {"0.5^(0-100000)", "Floating point division by zero"},
        {"(0.1^4940)\\2", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        EXPECT_EQ(RunProgram(c.Program).Fault, c.Fault);
    }
}

// The division records error 1 and evaluation continues, so Out(2) still prints. Ln(0) then faults
// before Out(3), and the earlier code and events must survive in the result.
TEST(Evaluator, WorkBeforeAFaultStays) {
    RunResult r = RunProgram("a'1;1/0;Out(2);Ln(0);Out(3)");
    EXPECT_EQ(r.Fault, "Floating point division by zero");
    EXPECT_EQ(r.ErrorCode, 1);
    EXPECT_EQ(r.Events, (std::vector<std::string>{"var a=0", "var a=1", "out 2; "}));
}

} // namespace
