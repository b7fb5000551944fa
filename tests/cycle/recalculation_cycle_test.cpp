// Whole runs of the cycle: standard library and document in, result bar, output and variables out.
#include "recalculation_cycle.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The path that the cycle compares with the document's file name to tell whether the library
// itself is being edited.
const std::string StdLibPath = "/opt/tallywick/StdLib.tlw";

// Variables lists the rows in the order shown. After a compile error they hold the variables
// declared up to that point, with the value 0, as no statement has run.
struct CycleCase {
    const char* Name;
    std::string StdLib;
    std::string Document;
    std::string Result;
    std::string Output;
    Rows Variables;
};

// Runs the cycle as an edit does, with a repaint that runs it once more.
struct Harness {
    TRecalculationCycle cycle;
    // True while the repaint below runs the cycle again. The cycle asks for it through the second
    // hook, and a nested run then asks for no further repaint.
    bool painting = false;
    int repaints = 0, penLifts = 0;

    explicit Harness(std::string stdLib) : cycle(std::move(stdLib), StdLibPath) {
        cycle.FileName = "/home/user/Untitled1.tlw";
        // The hooks are, in order: lift the pen, tell whether a repaint is under way, and repaint.
        // They capture this, so a Harness must stay where it was built and not be copied or moved.
        cycle.SetGraphHooks({[this] { ++penLifts; }, [this] { return painting; },
                             [this] {
                                 ++repaints;
                                 painting = true;
                                 cycle.Memo1Change();
                                 painting = false;
                             }});
    }
    void Edit(std::string text) {
        cycle.EditorText = std::move(text);
        // With the guard, a fault such as that of Ln(0) ends as text in the result bar instead of
        // leaving the test as an exception.
        cycle.RunGuarded([this] { cycle.Memo1Change(); });
    }
};

TEST(RecalculationCycle, WhatTheWindowShows) {
    // A division by zero yields its left operand and is reported at the end, so "x := 1/0; Out(x)"
    // still prints 1 and keeps x at 1. A fault stops at once: after Ln(0), Out(2) prints nothing.
    // Variable names differ by case in the engine but share a row, so "a := 1; A := 2; a" gives 1
    // while the row shows 2.
    const CycleCase cases[] = {
        {"value", "", "a := 2; b := a * 3 + 1", "7", "", {{"a", "2"}, {"b", "7"}}},
        {"fifteen digits", "", "1/3", "0.333333333333333", "", {}},
        {"fixed form up to 1E15", "", "123456*1000", "123456000", "", {}},
        {"library comment ends with its line", "f(x) = x * 2; // doubles\r\n", "f(4)", "8", "", {}},
        {"library runs into the document",
         "a := 1\r\n",
         "b := 2",
         "Invalid symbol",
         "",
         {{"a", "0"}}},
        {"final semicolon", "", "x := 5;", "5", "", {{"x", "5"}}},
        {"only one final semicolon goes", "", "x := 5;;", "Expression excepted", "", {{"x", "0"}}},
        {"case-insensitive rows", "", "a := 1; A := 2; a", "1", "", {{"a", "2"}}},
        {"a shared row shows the variable changed last",
         "",
         "b := 0; a := 1; A := 2; While(b < 3, (a := a + 1; b := b + 1))",
         "3",
         "",
         {{"b", "3"}, {"a", "4"}}},
        {"output once although run twice", "", "Out(\"x=\", 2)", "2", "x=2; \r\n", {}},
        {"fault after output",
         "",
         "Out(1); a := 3; Ln(0); Out(2)",
         "Floating point division by zero",
         "1; \r\n",
         {{"a", "3"}}},
        {"engine error after a complete run",
         "",
         "x := 1/0; Out(x)",
         "Division by zero",
         "1; \r\n",
         {{"x", "1"}}},
        {"compile error keeps declarations and directives",
         "",
         "#out(hi); a := 1; (",
         ") not found",
         "hi",
         {{"a", "0"}}},
        {"empty document and library", "", "", "Empty source code", "", {}},
        {"library of definitions alone", "f(x) = x;\r\n", "", "0", "", {}},
        {"comment opener in a string", "", "Out(\"a//b\")", "0", "a//b\r\n", {}},
        {"stack overflow", "", "g(z) = z; h(x) = g(x); h(1)", "Stack overflow", "", {}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Harness h(c.StdLib);
        h.Edit(c.Document);
        EXPECT_EQ(h.cycle.Model().ResultText, c.Result);
        EXPECT_EQ(h.cycle.Model().OutputText(), c.Output);
        EXPECT_EQ(h.cycle.Model().VariableRows(), c.Variables);
    }
}

TEST(RecalculationCycle, SuccessfulRunRepaintsOnceAndTheRepaintRunsAgain) {
    Harness h("");
    h.Edit("Out(1)");
    EXPECT_EQ(h.repaints, 1);
    // One for the edit's run and one for the run inside the repaint.
    EXPECT_EQ(h.penLifts, 2);
    h.Edit("(");
    EXPECT_EQ(h.repaints, 1); // a compile error makes no repaint
    // The failed compilation lifted the pen once, with no repaint to add a second.
    EXPECT_EQ(h.penLifts, 3);
    h.Edit("Ln(0)");
    EXPECT_EQ(h.repaints, 1); // nor does a fault
}

TEST(RecalculationCycle, TheStandardLibraryAsTheDocumentIsNotPrefixed) {
    Harness h("x := 1;\r\n");
    // The same path in other letter case must still count as the library. Otherwise its text would
    // be put before itself, and x would appear among the rows.
    h.cycle.FileName = "/OPT/TallyWick/stdlib.TLW";
    h.Edit("y := 2");
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(h.cycle.Model().VariableRows(), (Rows{{"y", "2"}}));
    // A name that merely begins like the library's is an ordinary document and gets the prefix.
    h.cycle.FileName = "/opt/tallywick/StdLib2.tlw";
    h.Edit("y := 2");
    EXPECT_EQ(h.cycle.Model().VariableRows(), (Rows{{"x", "1"}, {"y", "2"}}));
}

TEST(RecalculationCycle, ImmediateCalculationOffChangesNothing) {
    Harness h("");
    h.Edit("1+1");
    // From here on Memo1Change must leave the model alone, so the 2 of the first edit stays and
    // Out(5) prints nothing.
    h.cycle.ImmediateCalculating = false;
    h.Edit("Out(5); a := 5");
    EXPECT_EQ(h.cycle.Model().ResultText, "2");
    EXPECT_EQ(h.cycle.Model().OutputText(), "");
    EXPECT_EQ(h.repaints, 1);
}

TEST(RecalculationCycle, LocaleDecimalSeparator) {
    Harness h("");
    h.cycle.Model().DecimalSeparator = ",";
    // Model and compiler each hold a separator, and both are set here before the run. The
    // program's text keeps its decimal point either way.
    h.cycle.Compiler().DecimalSeparator = ",";
    h.Edit("x := 0.5; Out(x); x");
    EXPECT_EQ(h.cycle.Model().ResultText, "0,5");
    EXPECT_EQ(h.cycle.Model().OutputText(), "0,5; \r\n");
    EXPECT_EQ(h.cycle.Model().VariableRows(), (Rows{{"x", "0,5"}}));
}

TEST(RecalculationCycle, OutputIsBoundedAndSaysSo) {
    Harness h("");
    // The lines would take about 4 MB in full, well beyond the limit.
    h.Edit("i := 0; While(i < 300000, (i := i + 1; Out(\"line\", i)))");
    EXPECT_EQ(h.cycle.Model().ResultText, "300000");
    std::string output = h.cycle.Model().OutputText();
    // The margin of 100 bytes leaves room for the closing notice, which is added on top of the
    // limit.
    EXPECT_LE(output.size(), TCycleModel::OutputLimit + 100);
    EXPECT_TRUE(output.starts_with("line1; \r\nline2; \r\n"));
    size_t dropped = h.cycle.Model().DroppedOutputLines();
    EXPECT_TRUE(output.ends_with("[Output limit of 1 MB reached: " + std::to_string(dropped) +
                                 " more lines not shown]\r\n"));
    size_t lines = 0;
    // Steps over both bytes of each line break found, so that the search moves on.
    for (size_t p = 0; (p = output.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    // The notice is a line too and is taken off. Shown and dropped lines must add up to one run's
    // worth: if the repaint's run added to the first one's output, the sum would be 600000.
    EXPECT_EQ(lines - 1 + dropped, 300000u);
}

} // namespace
