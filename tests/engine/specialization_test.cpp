// The routines that read operands in place, compute whole numbers as integers and keep the values
// of arguments, against the plain routine of every node: the same values to the bit, the same
// events in the same order, the same errors and faults.
#include "call_program.h"
#include "engine_harness.h"
#include "faults.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>

namespace {

void ExpectSameAsPlainRoutines(const std::string& program) {
    constexpr std::chrono::seconds limit(5);
    ExpectSameByEveryEvaluation(program, RunProgramBy(program, limit, TEvaluation::Fast), limit);
}

TEST(Specialization, EdgesOfTheWholeNumberForms) {
    const char* const programs[] = {
        // Sums, differences and products at the ends of the integer range, and past them.
        "a'9223372036854775807;a+1",
        "a'9223372036854775807;b'a+1;b-1",
        "a'0-9223372036854775807;b'a-1;b-1",
        "a'4294967296;b'a*a;b*2",
        "a'3037000499;a*a",
        "a'3037000500;b'a*a;b*a",
        "a'9223372036854775808;a-1",
        "a'1000000007;b'a*a;b*a*a",
        // Negative zero: a product with a zero and a negative operand, never a difference.
        "a'0-3;b'0;c'a*b;Out(c);c",
        "a'0-3;b'0;b*a",
        "a'5;a-a",
        "a'0-0;a*1",
        "a'0;b'-a;b+0",
        // Fractions and whole numbers mixed, and comparisons across them.
        "a'0.5;b'a+1;b<2",
        "a'2.5;b'2;a>b",
        "a'3;b'3.0;a=b",
        "a'1;b'0.999;a!b;a{b;a}b",
        "a'1;b'a/3;c'b*3;c=a",
        "a'10;b'a^2;c'a^0.5;b+c",
        "a'7;b'a\\\\8;b",
        // The elementary functions, on both sides of where their arguments are reduced.
        "a'0.5;b'a*200;Sin(a)+Cos(b)*Tg(a+b)+ATg(b)+Sin(b*b)+Cos(b*b*b)",
        // Truth values in loops, assignments and logic.
        "i'0;s'0;While(i<10,(s's+i;i'i+1));s",
        "i'10;While(i}0,i'i-1)",
        "i'0;While(i<1,0)",
        "i'0;j'0;While(i<3,(j'0;While(j<i,j'j+1);i'i+1));j",
        "i'0;While((i'i+1)<5,0);i",
        "x'0.5;While(x<10,x'x*3);x",
        "i'0;While(i,i'i+1)",
        "a'1;b'a<2;c'a>2;b&c;b|c;Xor(b,c);~b",
        // Errors: read-only variables, division by zero, strings, assignments to non-variables.
        "a'1;RdOn(a);a'a+1;a",
        "a'1;b'0;a/b",
        "a'5;b'a/0;b",
        "a'1;a+\"x\"",
        "1'2",
        "a'1;RdOn(a);i'0;While(i<2,(a'i;i'i+1));a",
        // Faults.
        "a'10^4000;b'a*a",
        "a'0;a/0*0",
        "a'2;While(1,a'a*a)",
        // Parameters reach the plain routines, whatever their values.
        "f(x)=x*2+1;i'0;s'0;While(i<5,(s's+f(i);i'i+1));s",
        "f(x,y)=x<y;f(1,2)+f(3,2)",
        "f(x)=(x'x+1);a'1;f(a);a",
        // Arguments read again: a kept value must not skip an effect or miss a change.
        "f(x)=(x;3'4;x);f(1/0)",
        "f(x)=x+x;f(Out(1))+f(Point(1,2))+f(Color(1,0,0))+f(Break(0))",
        "f(x)=(x;a'2;x);a'1;f(a*3)",
        "f(x)=(x;a'2;x);g(y)=f(y);a'1;g(a*3)",
        "f(x)=(x;RdOn(a);a'4;x);f((a'a+1)*2)",
        "g(y)=(c'c+1;y);f(x)=x+x;f(g(2));c",
        "d(n)=If(n<1,0,1+d(n-1));s(n)=If(n<1,0,n+s(n-1));d(50)+s(20)",
        // Built-ins called by name with missing or extra arguments.
        "Add(1);Mov(a);Lt(2);Sub(1,2,3)",
        "a'1;Mov(a,a+1,5);a",
    };
    for (const char* program : programs) ExpectSameAsPlainRoutines(program);
}

// Conditions of If and While answered by tests instead of truth values: comparisons of every
// operand shape, the logical operators with their short cuts, missing operands and effects.
TEST(Specialization, ConditionsTestedInPlace) {
    const char* const programs[] = {
        // Comparisons of numbers, variables, whole and fractional, and nested operands.
        "a'2;b'2.5;If(a<b,Out(1),Out(2));If(b<a,Out(3),Out(4));If(2.5=b,Out(5),Out(6))",
        "a'0-0;If(a=0,Out(1),Out(2));If(a,Out(3),Out(4));If(0.5,Out(5),Out(6))",
        "a'9223372036854775807;b'a+1;If(b>a,Out(1),Out(2));If(a!b,Out(3),Out(4))",
        "a'3;If(a*a{9,Out(1),Out(2));If(a}a/2+2,Out(3),Out(4))",
        // The logical operators: both operands, the short cuts, missing operands, by name too.
        "a'0;b'1;If(a&b,Out(1),Out(2));If(a|b,Out(3),Out(4));If(~a,Out(5),Out(6))",
        "a'0;If(a&(a'5),Out(1),Out(2));a",
        "a'1;If(a|(a'0),Out(1),Out(2));a",
        "If(And(1),Out(1),Out(2));If(Or(0),Out(3),Out(4));If(Not(),Out(5),Out(6))",
        "If(And(),Out(1),Out(2));If(Or(,1),Out(3),Out(4));And(2,3)+Or(0,0.5)+Not(0.1)",
        "a'1;If(~(a<2&a>0|a=7),Out(1),Out(2));~~a",
        // Conditions with effects, errors and faults.
        "i'0;While(Out(i)*0|i<3,i'i+1);i",
        "i'0;While((i'i+1)<4&Point(i,i)=0,Color(i/4,0,0));i",
        "a'1;RdOn(a);If((a'2)=2,Out(1),Out(2))",
        "If(\"x\"<1,Out(1),Out(2))",
        "a'0;If(1/a&1,Out(1),Out(2))",
        "a'10^4000;If(a*a>0,1,2)",
        // Loops on every kind of condition, with and without a body of two statements.
        "i'0;s'0;While(i<10&s<20,(s's+i;i'i+1));s",
        "i'0;While(~(i}5),i'i+1);i",
        "i'0;While(i,0);j'3;While(j,j'j-1);j",
        "i'0;While(i<3|0,(i'i+1;Out(i)));i",
        "n'0;zx'0;While(n<40&zx*zx{4,(zx'zx*zx+0.3;n'n+1));n",
        // Bodies of chains of statements, shorter and longer than a pass runs without descending,
        // with a sequence of their own inside, errors and passes that assign nothing.
        "i'0;a'0;While(i<3,(a'a+1;Out(a);a'a*2;i'i+1));a",
        "i'0;a'0;While(i<2,(a'a+1;a'a*2;a'a+3;a'a*4;a'a+5;a'a*6;a'a+7;i'i+1));a",
        "i'0;a'0;While(i<2,(a'a+1;a'a*2;a'a+3;a'a*4;a'a+5;a'a*6;a'a+7;a'a*8;i'i+1));a",
        "i'0;a'0;While(i<2,(a'a+1;Out(a);a'a+3;Out(a);a'a+5;Out(a);a'a+7;Out(a);a'a+9;Out(a);"
        "i'i+1));a",
        "i'0;While(i<3&1,(Point(i,0);Color(i/3,0,0);Break(0);i'i+1));i",
        "i'0;While(i<2,(Out(1);(Out(2);Out(3));i'i+1;Out(4)));i",
        "i'0;While(i<2,(Out(i);1/0;i'i+1;\"s\"));i",
        "i'0;While(i<1,(Out(1);Out(2);Out(3)));i",
        "i'0;While(i<2,(;Out(1);i'i+1))",
        // Parameters in conditions read their arguments in the caller's frame.
        "f(x,y)=If(x<y&y<10,x,y);f(1,2)+f(3,2)+f(1,20)",
        "f(x)=While(x<3,x'x+1);a'0;f(a);a",
        "f(x)=If(~x,1,2);f(0)+f(Out(1))",
    };
    for (const char* program : programs) ExpectSameAsPlainRoutines(program);
}

// An assignment of a number to a plain variable is one node; the variable's and the number's
// nodes make room for it only where nothing else was parsed after them.
TEST(Specialization, NumbersAssignedByOneNode) {
    const char* const programs[] = {
        "a'5;b'2.5;c'0;d'9223372036854775807;e'9223372036854775808;a+b+c+d+e",
        "a'1;RdOn(a);a'2;a",
        "Out(a'5);Ass(a'1)+Ass(b);If(a'0,1,2)+If(a'3,1,2)",
        "i'0;While(a'0,i'1);While(i'0,i'1);i",
        "Mov(a,5,f(x)=x*2);f(3)+a",
        "Mov(a,5,\"text\");Mov(b,(6));Mov(c,7)",
        "f(x)=(x'4);b'1;f(b);b",
    };
    for (const char* program : programs) ExpectSameAsPlainRoutines(program);
}

// Loops whose condition and body only compute and assign run in registers, written back when the
// loop ends: by its condition, by a fault, after an error, or left to the tree when a variable it
// assigns is read-only or it needs more registers than it may have.
TEST(Specialization, LoopsInRegisters) {
    std::string manyTargets = "i'0;While(i<2,(";
    for (int n = 0; n < 70; ++n)
        manyTargets += "v" + std::to_string(n) + "'i+" + std::to_string(n) + ";";
    manyTargets += "i'i+1));v69";
    const std::string programs[] = {
        // Values of the loop: of its last statement's last pass, 0 without a pass.
        "i'0;While(i<3,(i'i+1;i*2))",
        "i'0;a'7;While(i<3,(i'i+1;a))",
        "i'0;While(i<0,i'i+1)",
        "i'0;While(i<3,(i'i+1;2.5))",
        // Whole numbers leaving the integer range in the middle of a loop, and big constants.
        "a'9223372036854775800;i'0;While(i<20,(a'a+1;i'i+1));a-a+a",
        "a'9223372036854775807;While(a>0,a'a-4611686018427387904);a",
        "i'0;s'0;While(i<3,(s's+4294967296*i;i'i+1));s",
        "i'0;s'1;While(i<70,(s's*-3;i'i+1));s",
        // Negative zeros: negating a whole 0, a product with a negative operand.
        "z'0;i'0;While(i<1,(z'-z;i'i+1));z",
        "z'0;i'0;While(i<3,(z'-z;i'i+1));z",
        "z'0;m'0-2;i'0;While(i<1,(z'z*m;i'i+1));z",
        // Every operator, comparisons as values, copies and fractions.
        "i'1;s'0;While(i<6,(s's+i^2+Xor(i,s)-i/3;i'i+1));s",
        "i'0;t'0;While(i<5,(t't+(i<3)+(i=2)*10+(i!1)+(i}3)+(i{0)+(i>1);i'i+1));t",
        "a'1.5;b'0;i'0;While(i<2,(b'a;a'i;i'i+1));b+a",
        "x'1;i'0;While(i<8,(x'x/3+-x;i'i+1));x",
        // Conditions: the logical operators with their short cuts and missing operands.
        "i'0;While(~(i}5)|0,i'i+1);i",
        "i'0;While(Or(,i<3),i'i+1);i",
        "i'0;While(And(i<3),i'i+1);i",
        "i'0;While(i,i'i+1);j'3;While(j,j'j-1);j",
        "i'0;x'0.5;While(i<9&(x<2|i=0),(x'x*1.5;i'i+1));x",
        // Errors and faults in a pass: what was assigned before stays.
        "i'0;b'0;While(i<3,(b'i/0;i'i+1));b",
        "a'2;i'0;While(i<100,(i'i+1;a'a*a));a",
        "i'0;While(i<3,(i'i+1;a'(0-8)^0.5))",
        "i'0;a'1;While(i<3,(i'i+1;a'a/(i-2)*0))",
        // Read-only variables and strings are the tree's.
        "a'1;RdOn(a);i'0;While(i<2,(a'i;i'i+1));a",
        "i'0;While(i<2,(a'\"x\";i'i+1))",
        manyTargets,
        // The guard of an enclosing loop sees whether the inner one assigned.
        "i'5;k'0;While(k<3,(k'k+1;While(i<3,i'i+1)))",
        "i'0;k'0;While(k<3,(k'k+1;While(i<k,i'i+1)))",
        // Calls of user functions computed in place, and those that are not.
        "f(x)=x+1;i'0;s'0;While(i<5,(s's+f(i);i'i+1));s",
        "f(x,y)=x*x-y+c;c'0.5;i'0;s'0;While(i<4,(s's+f(i,s)+f(2);c'c*2;i'i+1));s",
        "f(x)=x*x;a'2;i'0;While(i<30,(a'f(a);i'i+1));a",
        "f(x)=x/0;i'0;s'0;While(i<2,(s's+f(i);i'i+1));s",
        "f(x)=If(x<2,1,2);i'0;s'0;While(i<3,(s's+f(i);i'i+1));s",
        "f(x)=x+1;i'0;s'0;While(i<3,(s's+f(i+1);i'i+1));s",
        "f(x)=x+x;i'0;s'0;While(i<2,(s's+f(i/0);i'i+1));s",
        "f(x)=(i'0;While(i<x,i'i+f(0)*0+1);i);f(3)",
        "g(x)=x;f(x)=g(x)+1;i'0;s'0;While(i<3,(s's+f(i);i'i+1));s",
        // A parameter read before and after a loop that changes what its argument reads.
        "c'0;i'0;g(y)=(y;While(i<3,(c'c+1;i'i+1));y);g(c*2)",
        "c'0;g(y)=(y;While(c<0,c'c+1);y);g(c*2)",
    };
    for (const std::string& program : programs) ExpectSameAsPlainRoutines(program);
}

// User functions whose bodies only compute run in registers, with the arguments that a read would
// compute without effect given to the call as kept values: every argument must still read as the
// plain routines read it, as often and at the same moments, whatever its caller passed.
TEST(Specialization, CallsInRegisters) {
    const std::string programs[] = {
        // Recursion, once and twice, with whole numbers, fractions and whole numbers leaving
        // their range.
        "fib(n)=If(n<2,n,fib(n-1)+fib(n-2));fib(15)+fib(2.5)+fib(0-3)",
        "f(n)=If(n<2,1,n*f(n-1));f(20)+f(25)+f(3.5)",
        "s(n,t)=If(n<1,t,s(n-1,t+n));s(100,9223372036854775000)",
        "g(n,x)=If(n=0,x,g(n-1,x*x-1));g(6,0.5)",
        "a(m,n)=If(m=0,n+1,If(n=0,a(m-1,1),a(m-1,a(m,n-1))));a(2,3)",
        "z(n)=If(n>0,z(n-1),-n);z(3)+z(0)*-1",
        // Every operator and logical operator in bodies, conditions and arguments.
        "f(x,y)=If(x<y&~(x=0)|x>9,x^2-y/3,Xor(x,y)+(x{y)+(x}y)+(x!y));f(1,2)+f(0,2)+f(12,1)+f(3,3)",
        "f(n,x)=If(n<1,x,f(n-1,-x*2+(x<1)+Xor(n,x)));f(5,1.5)",
        "f(x,y)=And(x)+Or(,y)+Not()+If(And(x,y),1,2)+If(Or(0),3,4);f(1,0)+f(0,1)",
        "f(x)=If(x,1,0)+If(-x,2,0);f(0)+f(0-0)+f(0.5)",
        // Missing, extra and constant arguments; parameters passed on, swapped and unread.
        "f(x,y,z)=x*100+y*10+z;f(1)+f(1,2)+f(,,3)+f(1,2,3)",
        "g(x,y)=x-y;f(x,y)=g(y,x)+g(x);f(5,2)",
        "g(x)=x;f(x)=g(x);f(1)+f(f(2))",
        "f(x,y)=x;a'1E3000;f(1,a*a)+f(2,1/0)+f(3,\"s\")+f(4,Out(4))",
        // Errors and faults in arguments, raised when they are read and as often.
        "f(x)=x+x;f(1/0)+f(\"s\")",
        "g(x,y)=y;f(x)=g(1,x/0);f(2)",
        "f(x,y)=If(x<1,y,f(x-1,y));f(3,1/0)",
        "a'1E3000;g(x,y)=y;f(x)=g(x,x*x);f(a)",
        "a'1E3000;f(x)=If(x>0,x*x,0);f(a)",
        "a'1E3000;g(x,y)=y;f(x)=If(x<0,0,g(x,x*x));f(a)",
        "g(x,y)=y+y;f(x)=If(x<0,0,g(x,x/0));f(2)",
        "f(n)=If(n<1,(0-8)^0.5,f(n-1));f(3)",
        "f(n)=If(n<1,1/n,f(n-1)+1/n);f(3)",
        // Arguments with effects: read again at every read, and their effects seen by the reads of
        // the others.
        "f(x)=x*x;a'1;f(a'a+1)*10+a",
        "f(x,y)=y+x+y;a'1;f(a,(a'a+1))*100+a",
        "g(p,q)=p*10+q;f(x,y)=g(y,x);a'1;f(a,(a'a+1))",
        "g(y)=y;f(x)=x+g(x);a'0;f((a'a+1))*10+a",
        "g(y)=y;f(x)=If(x<g(x),1,2);a'0;f((a'a+1))",
        "f(n,x)=If(n<1,x,f(n-1,x+1));a'0;f(2,(a'a+1))+a*100",
        "f(x)=x;Out(f(Out(1))+f(Point(1,2))+f(Color(1,0,0)))",
        "f(x,y,z)=x+z+y+x;a'1;f(a,b,(a'a+1))",
        // An argument read when asked that assigns: the caller, given its own arguments, reads
        // them anew after it.
        "g(x,y)=y;r(n)=If(n<1,0,g(n,(a'a+1))+n);t(m)=If(m<0,0,r(m));a'1;t(a)*100+a",
        "g(x,y)=y+x;r(n)=If(n<1,0,g(n,(a'a+1))+n);t(m)=If(m<0,0,r(m));a'1;t(a)*100+a",
        "v'1;f(x)=x+v;a'f(1);v'2;a+f(1)",
        "f(x)=x+x;i'0;s'0;While(i<4,(s's+f((i'i+1));0));s",
        // Errors in bodies, after which every parameter is read anew.
        "f(x)=1/0+x;g(x)=f(x)+x;a'0;g((a'a+1))*10+a",
        "f(n,x)=If(n<1,1/0+x,f(n-1,x)+x);a'0;f(2,(a'a+3))+a",
        // Calls from loops, in registers or not, and from functions that do not only compute.
        "f(x)=If(x<2,x,f(x-1)+f(x-2));i'0;s'0;While(i<10,(s's+f(i);i'i+1));s",
        "f(x)=x*x;g(y)=(Out(y);f(y)+f(y+1));g(3)",
        "f(n)=If(n<1,0,1+f(n-1));g(x)=(Out(x);f(x));g(50)+f(g(2))",
        // Read-only variables and variables assigned meanwhile.
        "v'2;RdOn(v);f(x)=x*v;f(3)",
        "v'0;f(x)=x+v;g(y)=(v'v+10;f(y));g(1)+g(2)",
        // Nested If as values, choices with missing branches.
        "f(x)=If(x<0,If(x<0-5,1,2),If(x>5,3))+If(x);f(0-7)+f(0-1)+f(3)+f(7)",
    };
    for (const std::string& program : programs) ExpectSameAsPlainRoutines(program);
}

// Programs built from a fixed seed: assignments, loops and output over a few variables, with
// literals chosen near the edges of the integer forms, and calls of two functions whose arguments
// may assign, print or raise errors, read again and again in the bodies. Each loop level has a
// counter of its own that only its loop assigns, so every program ends.
class ProgramMaker {
public:
    explicit ProgramMaker(uint32_t seed) : random_(seed) {}

    std::string Program() {
        std::string text = "a'" + Literal() + ";b'" + Literal() + ";i'0;j'0;";
        inBody_ = true;
        text += "f(x,y)=(" + BodyStatement() + ";" + Expression(2) + ";" + BodyStatement() + ";" +
                Expression(2) + ");";
        text += "g(z)=(" + BodyStatement() + ";f(z,z+1)*" + Expression(1) + ");";
        text += "h(x,y)=" + Expression(2) + ";";
        inBody_ = false;
        for (int n = 1 + Pick(4); n > 0; --n) text += Statement(2) + ";";
        return text + Expression(2);
    }

private:
    std::mt19937 random_;
    bool inBody_ = false; // the parameters x and y can be read, and no function called
    bool inArgument_ = false;
    bool noCalls_ = false;
    int Pick(int n) { return int(random_() % uint32_t(n)); }

    std::string Literal() {
        static const char* const literals[] = {
            "0",
            "1",
            "2",
            "3",
            "10",
            "0.5",
            "2.25",
            "0.1",
            "1000000007",
            "4294967296",
            "3037000499",
            "9223372036854775807",
            "9223372036854775808",
            "123456789012",
        };
        return literals[Pick(std::size(literals))];
    }

    std::string Operand() {
        static const char* const variables[] = {"a", "b", "c", "i", "j", "x", "y"};
        if (!inBody_ && !inArgument_ && !noCalls_ && Pick(6) == 0) return Call();
        // In a loop that computes only, a call of h, whose body computes only too.
        if (noCalls_ && Pick(6) == 0) return "h(" + Operand() + "," + Operand() + ")";
        // An argument never names a loop counter, which a body's assignment would reach.
        if (inArgument_) return Pick(2) ? variables[Pick(3)] : Literal();
        return Pick(2) ? variables[Pick(std::size(variables) - (inBody_ ? 0 : 2))] : Literal();
    }

    std::string Argument() {
        switch (Pick(4)) {
        case 0: return "(" + Statement(0) + ";" + Expression(1) + ")";
        case 1: return "(Out(" + Expression(1) + "))";
        default: return Expression(1);
        }
    }

    std::string Call() {
        inArgument_ = true;
        std::string call =
            Pick(2) ? "g(" + Argument() + ")" : "f(" + Argument() + "," + Argument() + ")";
        inArgument_ = false;
        return call;
    }

    // An assignment to a variable or to a parameter, which reaches what the caller passed, or
    // output.
    std::string BodyStatement() {
        static const char* const targets[] = {"a", "b", "c", "x", "y"};
        if (Pick(3) == 0) return "Out(" + Expression(1) + ")";
        return std::string(targets[Pick(std::size(targets))]) + "'" + Expression(1);
    }

    std::string Expression(int depth) {
        static const char* const operators[] = {"+", "-", "*", "/", "^", "<", "{",
                                                ">", "}", "=", "!", "&", "|"};
        switch (depth > 0 ? Pick(5) : 0) {
        case 0: return Operand();
        case 1: return "-" + Expression(depth - 1);
        case 2: return "Xor(" + Expression(depth - 1) + "," + Expression(depth - 1) + ")";
        default:
            return "(" + Expression(depth - 1) + operators[Pick(std::size(operators))] +
                   Expression(depth - 1) + ")";
        }
    }

    // A condition: any expression, or comparisons joined by the logical operators.
    std::string Condition(int depth) {
        static const char* const comparisons[] = {"<", "{", ">", "}", "=", "!"};
        switch (depth > 0 ? Pick(5) : Pick(2)) {
        case 0: return Expression(1);
        case 1: return Expression(1) + comparisons[Pick(std::size(comparisons))] + Expression(1);
        case 2: return "~(" + Condition(depth - 1) + ")";
        default:
            return "(" + Condition(depth - 1) + (Pick(2) ? "&" : "|") + Condition(depth - 1) + ")";
        }
    }

    // A loop that only computes and assigns, which runs in registers: no calls, no output.
    std::string RegisterLoop(int depth) {
        static const char* const targets[] = {"a", "b", "c"};
        noCalls_ = true;
        const std::string counter = depth == 2 ? "i" : "j";
        const std::string more = Pick(2) ? "&" + Condition(1) : "";
        std::string body;
        for (int n = Pick(4); n >= 0; --n)
            body += std::string(targets[Pick(3)]) + "'" + Expression(2) + ";";
        noCalls_ = false;
        const std::string last =
            Pick(2) ? counter + "'" + counter + "+1" : "(" + counter + "'" + counter + "+1;a)";
        return "(" + counter + "'0;While(" + counter + "<" + std::to_string(1 + Pick(4)) + more +
               ",(" + body + last + ")))";
    }

    std::string Statement(int depth) {
        static const char* const targets[] = {"a", "b", "c"};
        switch (depth > 0 ? Pick(5) : 0) {
        case 0: return std::string(targets[Pick(3)]) + "'" + Expression(2);
        case 1: return "Out(" + Expression(2) + ")";
        case 2:
            return "If(" + Condition(2) + "," + Statement(depth - 1) + "," + Statement(depth - 1) +
                   ")";
        case 3:
            if (Pick(2)) return RegisterLoop(depth);
            [[fallthrough]];
        default: {
            // The counter's bound comes first, so that every loop ends.
            const std::string counter = depth == 2 ? "i" : "j";
            const std::string more = Pick(2) ? "&" + Condition(1) : "";
            std::string body = Statement(depth - 1);
            for (int n = Pick(4); n > 0; --n) body += ";" + Statement(depth - 1);
            return "(" + counter + "'0;While(" + counter + "<" + std::to_string(1 + Pick(4)) +
                   more + ",(" + body + ";" + counter + "'" + counter + "+1)))";
        }
        }
    }
};

TEST(Specialization, GeneratedProgramsMatchThePlainRoutines) {
    ProgramMaker maker(20261215);
    for (int n = 0; n < 1500; ++n) ExpectSameAsPlainRoutines(maker.Program());
}

// Programs of recursive functions from a fixed seed: r recurses once or twice on its first
// parameter, which bounds its depth, through bodies of every operator, If and calls of a helper q;
// p passes its parameters on to both. Division, where a body has it, raises errors in the calls.
// The calls from the top, and now and then r's own, pass arguments that assign, print, raise
// errors or fault.
class RecursionMaker {
public:
    explicit RecursionMaker(uint32_t seed) : random_(seed) {}

    std::string Program() {
        std::string text = "a'" + Literal() + ";b'" + Literal() + ";";
        params_ = {"x", "y"};
        text += "q(x,y)=" + Expression(2) + ";";
        params_ = {"n", "m"};
        callsQ_ = true;
        const std::string step =
            Pick(2) ? "r(n-1," + Passed() + ")"
                    : "r(n-1," + Passed() + ")" + Operator() + "r(n-2," + Passed() + ")";
        text += "r(n,m)=If(" + Condition() + "," + Expression(2) + "," + Expression(1) +
                Operator() + step + ");";
        // The depth stays a small whole number: arguments from the top never reach it.
        params_ = {"x", "y"};
        text += "p(x,y)=r(" + std::to_string(Pick(4)) + "," + Expression(1) + ")+q(y,x);";
        callsQ_ = false;
        params_ = {};
        for (int n = 1 + Pick(3); n > 0; --n) text += Statement() + ";";
        return text + "a+b";
    }

private:
    std::mt19937 random_;
    std::vector<std::string> params_;
    bool callsQ_ = false;
    int Pick(int n) { return int(random_() % uint32_t(n)); }

    std::string Literal() {
        static const char* const literals[] = {"0",   "1",      "2",          "3",
                                               "0.5", "2.25",   "4294967296", "9223372036854775807",
                                               "0-0", "1E3000", "0.1"};
        return literals[Pick(std::size(literals))];
    }

    std::string Operator() {
        static const char* const operators[] = {"+", "-", "*", "/", "^", "<", "{",
                                                ">", "}", "=", "!", "&", "|"};
        // Division raises errors and makes the function's calls read every argument anew.
        return operators[Pick(std::size(operators) * 2) % std::size(operators)];
    }

    std::string Operand() {
        if (!params_.empty() && Pick(2)) return params_[Pick(int(params_.size()))];
        return Pick(3) ? Literal() : (Pick(2) ? "a" : "b");
    }

    std::string Expression(int depth) {
        switch (depth > 0 ? Pick(6) : 0) {
        case 0: return Operand();
        case 1: return "-" + Expression(depth - 1);
        case 2: return "Xor(" + Expression(depth - 1) + "," + Expression(depth - 1) + ")";
        case 3:
            if (callsQ_) return "q(" + Expression(depth - 1) + "," + Expression(depth - 1) + ")";
            return "If(" + Condition() + "," + Expression(depth - 1) + "," + Expression(depth - 1) +
                   ")";
        default: return "(" + Expression(depth - 1) + Operator() + Expression(depth - 1) + ")";
        }
    }

    // The recursion ends where its first parameter is below 1 or 2; the rest may end it sooner.
    std::string Condition() {
        const std::string bound = "n<" + std::to_string(1 + Pick(2));
        if (Pick(2)) return bound;
        return bound + "|" + (Pick(2) ? "~" : "") + "(" + Expression(1) + "<" + Expression(1) + ")";
    }

    // An argument from the top: it may assign, print, raise an error or fault when read.
    std::string Argument() {
        switch (Pick(6)) {
        case 0: return "(a'a+" + Literal() + ")";
        case 1: return "Out(" + Expression(1) + ")";
        case 2: return "(" + Expression(1) + "/0)";
        case 3: return "\"s\"";
        default: return Expression(1);
        }
    }

    // An argument of r's own calls, which now and then takes effect, read when asked.
    std::string Passed() { return Pick(5) ? Expression(1) : Argument(); }

    std::string Statement() {
        const std::string depth = std::to_string(Pick(6));
        switch (Pick(4)) {
        case 0: return "Out(r(" + depth + "," + Argument() + "))";
        case 1: return "a'p(" + Argument() + "," + Argument() + ")";
        case 2: return "b'q(" + Argument() + "," + Argument() + ")+r(" + depth + ",b)";
        default: return "Out(r(" + depth + "," + Argument() + ")+a)";
        }
    }
};

TEST(Specialization, GeneratedRecursionMatchesThePlainRoutines) {
    RecursionMaker maker(20260301);
    int compiled = 0, trusting = 0;
    for (int n = 0; n < 1000; ++n) {
        const std::string program = maker.Program();
        ExpectSameAsPlainRoutines(program);
        TCompiler engine;
        engine.Reset();
        engine.Compile(program);
        for (const TFunction& function : engine.Functions) {
            compiled += function.Program != nullptr;
            trusting += function.Program && function.Program->Trusting;
        }
    }
    // Nearly all of the three functions compute in registers, and most cannot take effect.
    EXPECT_GT(compiled, 2900);
    EXPECT_GT(trusting, 2000);
}

std::string Bits(Extended value) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

TEST(Specialization, WholeNumbersConvertExactly) {
    const int64_t wholes[] = {0,
                              1,
                              -1,
                              2,
                              3,
                              -7,
                              1000000007,
                              int64_t(1) << 62,
                              (int64_t(1) << 53) + 1,
                              INT64_MAX,
                              INT64_MIN + 1,
                              INT64_MIN};
    for (int64_t whole : wholes) {
        SCOPED_TRACE(whole);
        Extended assembled = 1;
        StoreWhole(whole, assembled);
        EXPECT_EQ(Bits(assembled), Bits(Extended(whole)));
    }
}

// The truncation that colours and pixels use, against the compiler's conversion: halves,
// negative values, the ends of the fast range and beyond it.
TEST(Specialization, TruncationAsTheCompilerConverts) {
    const Extended twoTo62 = 4611686018427387904.0L;
    const Extended values[] = {0,
                               -0.0L,
                               0.5L,
                               -0.5L,
                               0.99999999999999999L,
                               1,
                               1.5L,
                               2.5L,
                               -1.5L,
                               -2.5L,
                               254.999L,
                               255,
                               -255.5L,
                               1e18L + 0.5L,
                               twoTo62 - 0.5L,
                               -(twoTo62 - 0.5L),
                               twoTo62,
                               -twoTo62,
                               twoTo62 * 1.5L + 0.5L,
                               -(twoTo62 * 2 - 0.5L)};
    for (Extended value : values) {
        SCOPED_TRACE(Text(value));
        EXPECT_EQ(TruncateBelowTwoTo63(value), static_cast<int64_t>(value));
        EXPECT_EQ(TruncToInt64(value), static_cast<int64_t>(value));
    }
    for (Extended beyond : {twoTo62 * 2, -twoTo62 * 2, Extended(NAN)})
        EXPECT_THROW(TruncToInt64(beyond), EFault);
}

} // namespace
