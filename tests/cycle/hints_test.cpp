// The hint of a run, beside a result bar that it leaves as it was: programs with the hint that
// they should bring, none for a correct program.
#include "recalculation_cycle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Result is the text of the result bar and Hint the line beside it. An empty Hint means that the
// run must bring none.
struct HintCase {
    const char* Name;
    std::string StdLib;
    std::string Document;
    std::string Result;
    std::string Hint;
};

// The cycle as the workbench drives it: a fault that ends the run shows in the result bar.
TCycleModel RunOnce(const HintCase& c) {
    // Each case gets a cycle of its own, so no variable, function or hint of one case can reach
    // the next.
    TRecalculationCycle cycle(c.StdLib, "/opt/tallywick/StdLib.tlw");
    try {
        // A fault while the program runs, such as that of Ln(0), leaves Run as an exception.
        // Compile errors and a division by zero are reported without one.
        cycle.Run({"/home/user/Untitled1.tlw", c.Document});
    } catch (const std::exception& e) {
        // Passes the fault to the model as the result text. A warning found earlier must survive
        // this: "Out(1); Sin(1, 2) + Ln(0)" shows the fault and still the hint about Sin.
        cycle.AppException(e);
    }
    // Returned by value, because the cycle ends with this function.
    return cycle.Model();
}

// Checks which hint wins when a program gives reason for several. In "Sin(1, 2) / 0" the division
// by zero goes before the ignored argument, and in "Out(1 < Pont(2))" the unknown name goes before
// the parenthesis that the engine misses because of it.
TEST(Hints, WhatMostLikelyWentWrong) {
    // Shared by the three cases that misspell Point in different surroundings: the engine's
    // message changes with them, the hint does not.
    const std::string pointNearby = "Pont is not a function; did you mean Point?";
    const HintCase cases[] = {
        // Correct programs, calls that pass as many arguments as their functions read included.
        {"value", "", "a := 2; a * 3", "6", ""},
        {"calls of every width",
         "Line(x1, y1, x2, y2) = (Break(0); Point(x1, y1); Point(x2, y2));\r\n",
         "f(x, y) = x + y; Out(\"s\", f(1, 2), 3); Line(0, 0, 1, 1); Color(1, 0, 0);\r\n"
         "Case(1, 2, 3, 4, 5) + If(1, 2, 3) + Round(2.25, 1) + Avg(1, 2, 3)",
         "9", ""},
        {"empty", "", "", "Empty source code", ""},

        // A name that is no function, followed by "(".
        {"a misspelt built-in", "", "Pont(1, 2)", ") not found after parameters", pointNearby},
        {"letter case", "", "sin(1)", ") not found after parameters",
         "sin is not a function; did you mean Sin?"},
        {"in an expression", "", "x := Pont(x, y) * 3", "Invalid symbol", pointNearby},
        {"errors that follow from it", "", "Out(1 < Pont(2))", ") not found after parameters",
         pointNearby},
        {"a misspelt function of the library", "Area(w, h) = w * h;\r\n", "Aera(2, 3)",
         ") not found after parameters", "Aera is not a function; did you mean Area?"},
        {"nothing near", "", "Frobnicate(2)", ") not found after parameters",
         "Frobnicate is not a function; a function is defined before its first use, as "
         "Frobnicate(x) = ..."},
        {"a definition without its \"=\"", "", "f(x) x * 2", "Invalid symbol",
         "f is not a function; a function is defined before its first use, as f(x) = ..."},
        {"a variable", "", "a := 1; a(2)", "Invalid symbol", "a is a variable, not a function"},

        // More arguments than the function reads: a warning, under the value too.
        {"a built-in", "", "Sin(1, 2)", "0.841470984807897",
         "Sin reads 1 argument; the rest are ignored (line 1, column 1)"},
        {"a function of the document", "", "f(x) = x;\r\n  f(1, 2)", "1",
         "f reads 1 argument; the rest are ignored (line 2, column 3)"},
        {"a built-in that reads none", "", "Break(0, 1)", "0",
         "Break reads no arguments; they are ignored (line 1, column 1)"},
        {"in the library, without a place", "h(x) = Cos(x, 1);\r\n", "h(0)", "1",
         "Cos reads 1 argument; the rest are ignored"},
        {"the warning under a fault", "", "Out(1); Sin(1, 2) + Ln(0)",
         "Floating point division by zero",
         "Sin reads 1 argument; the rest are ignored (line 1, column 9)"},
        {"an error's hint comes first", "", "Sin(1, 2) / 0", "Division by zero",
         "A division by 0 gave its left operand, and the program ran on to its end"},
        {"six arguments", "", "g(x) = x; g(1, 2, 3, 4, 5, 6)", ") not found after parameters",
         "Too many arguments: no call takes more than five, and g reads 1 argument"},

        // A ")" not found, and the "(" it would close.
        {"a parenthesis", "", "(1 + 2", ") not found",
         "\")\" was expected to close the \"(\" at line 1, column 1"},
        {"the outer of two", "", "x := 1;\r\n  y := (2 * (3 + 4)", ") not found",
         "\")\" was expected to close the \"(\" at line 2, column 8"},
        {"a call", "", "Out(\"a\" \"b\")", ") not found after parameters",
         "\")\" was expected to close the \"(\" at line 1, column 4"},
        {"in the library", "z := (1\r\n", "+ 2", ") not found",
         "\")\" was expected to close a \"(\" in the standard library"},

        // Other errors in plain words.
        {"a final separator", "", "x := 5;;", "Expression excepted",
         "A statement is missing after \";\""},
        {"an operator", "", "2 * 3 +", "Expression excepted", "A value is missing after \"+\""},
        {"a two-character operator", "", "y := 1 <=", "Expression excepted",
         "A value is missing after \"<=\""},
        {"a read-only variable", "", "a := 1; RdOn(a); a := 2", "Left s",
         "a is read-only, made so by RdOn(a): the assignment was refused"},
        {"a string used as a number", "", "x := \"abc\" + 1",
         "String constant cannot be use as math value",
         "\"abc\" is a string, not a number; strings can only be printed, with Out"},
        {"a function's name as a variable", "", "Sum := 0", "( not found after function",
         "Sum is a function: call it as Sum(...); a variable cannot have its name"},
        {"two statements without a separator", "", "a := 1 b := 2", "Invalid symbol",
         "Probably a \";\" between two statements, or an operator, is missing"},
        {"a parenthesis too many", "", "1 + 2)", "Invalid symbol",
         "This \")\" has no \"(\" to close"},
        {"a chained assignment", "", "a := b := 1", "Invalid symbol",
         "An assignment gives one variable its value: write a := 1; b := 1"},
        {"a loop that assigns nothing", "", "i := 0; While(i < 3, 1)", "Stack overflow",
         "While ended a loop whose first pass assigned nothing: it would never end"},
        {"a constant assigned to", "", "1 := 2", "Left side cannot be assigned to",
         "Only a variable or a parameter can stand left of \":=\""},
    };
    for (const HintCase& c : cases) {
        // Both checks below fail with the case's name, which their own messages would lack.
        SCOPED_TRACE(c.Name);
        const TCycleModel model = RunOnce(c);
        // The engine's own message is compared too, since a hint must not replace or reword it.
        // For "Sin(1, 2)" the bar still shows the sine of 1, with the warning beside it.
        EXPECT_EQ(model.ResultText, c.Result);
        EXPECT_EQ(model.Hint, c.Hint);
    }
}

// A run begins without the hint of the run before it.
TEST(Hints, ANewRunForgetsTheLastHint) {
    // One cycle for both runs, unlike RunOnce: a hint left over could show only in a cycle that is
    // used again.
    TRecalculationCycle cycle("", "/opt/tallywick/StdLib.tlw");
    cycle.Run({"/home/user/Untitled1.tlw", "Sin(1, 2)"});
    // Without a hint from the first run, the last check would pass even if nothing were ever
    // cleared.
    ASSERT_FALSE(cycle.Model().Hint.empty());
    // The same call with the one argument that Sin reads, so this run has no reason for a hint of
    // its own.
    cycle.Run({"/home/user/Untitled1.tlw", "Sin(1)"});
    EXPECT_EQ(cycle.Model().Hint, "");
}

} // namespace
