// Whole runs of the cycle: standard library and document in, result bar, output and variables out.
#include "pane_limit.h"
#include "run_result_expectations.h"
#include "workbench.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Rows = TVariableRows;

// Harness hands this path over with the library text. Edit's default file name differs from it, so
// the library goes in front of a document unless a test names this very file.
const std::string StdLibPath = "/opt/tallywick/StdLib.tlw";

// StdLib and Document go in; the other three are compared exactly, down to the blank after "; "
// and the closing "\r\n" of each output line.
struct CycleCase {
    const char* Name;
    std::string StdLib;
    std::string Document;
    std::string Result;
    std::string Output;
    Rows Variables;
};

// The workbench on a small pane, edited as the window edits it.
struct Harness {
    // A fresh workbench per harness, so variables, output, pen and picture of one case cannot leak
    // into the next.
    TWorkbench workbench;
    explicit Harness(std::string stdLib, std::string separator = ".", bool replay = true)
        : workbench({std::move(stdLib), StdLibPath, std::chrono::seconds(5), separator, 64, 48,
                     replay}) {}
    // Both calls are needed: SetDocument hands over the text, Recalculate runs it.
    void Edit(std::string text, std::string fileName = "/home/user/Untitled1.tlw") {
        workbench.SetDocument({std::move(fileName), std::move(text)});
        workbench.Recalculate();
    }
    const TCycleModel& Model() const { return workbench.Model(); }
};

TEST(RecalculationCycle, WhatTheWindowShows) {
    // Out writes strings bare, puts "; " after a number and ends the call with a line end, so
    // Out("x=", 2) gives "x=2; \r\n"; the directive #out(hi) adds no line end. After a compile
    // error the declared variables still have rows, but at 0, since no assignment ran. Ln(0) ends
    // the run on the spot, so Out(2) after it writes nothing, while 1/0 leaves 1 in x, lets Out(x)
    // run and replaces only the result bar's text.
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
        {"names differing in letter case have rows of their own",
         "",
         "A := 2; a := 1; A",
         "2",
         "",
         {{"A", "2"}, {"a", "1"}}},
        {"a name declared twice has one row",
         "",
         "#var(b); #var(b); b := 3",
         "3",
         "",
         {{"b", "3"}}},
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
        {"blanks and tabs in a string", "", "Out(\"a b\t c\")", "0", "a b\t c\r\n", {}},
        {"a number as the result bar writes it",
         "",
         "x := 1.23456789012345E-300 * 1E300",
         "1.23456789012345",
         "",
         {{"x", "1.23456789012345"}}},
        {"a literal beyond the range ends the run while compiling",
         "",
         "#out(hi); x := 1; Out(x); 1E5000",
         "Floating point overflow",
         "hi",
         {{"x", "0"}}},
        {"stack overflow", "", "f(x) = f(x); f(1)", "Stack overflow", "", {}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Harness h(c.StdLib);
        h.Edit(c.Document);
        EXPECT_EQ(h.Model().ResultText, c.Result);
        EXPECT_EQ(h.Model().OutputText(), c.Output);
        EXPECT_EQ(h.Model().VariableRows(), c.Variables);
    }
}

// A run whose program runs to its end repaints, which runs it once more unless it replays the
// run's plot; a compile error or a fault leaves the picture as it was.
TEST(RecalculationCycle, SuccessfulRunRepaintsOnceAndTheRepaintRunsAgainOrReplays) {
    // Runs counts the calculation plus the repaint's own run; RunsReplaying lacks the second. 1/0
    // belongs with the programs that reach their end, so it repaints, while Ln(0) does not, even
    // though it plotted two points first.
    struct Case {
        const char* Document;
        uint64_t Runs;
        uint64_t RunsReplaying;
        bool Repainted;
    } cases[] = {{"Point(0, 0); Point(1, 1)", 2, 1, true},
                 {"1/0", 2, 1, true},
                 {"(", 1, 1, false},
                 {"Point(0, 0); Point(1, 1); Ln(0)", 1, 1, false}};
    for (const Case& c : cases) {
        for (const bool replay : {false, true}) {
            SCOPED_TRACE(std::string(c.Document) + (replay ? ", replaying" : ""));
            Harness h("", ".", replay);
            // This line leans the other way from the one in the cases, so a repaint shows up as a
            // changed picture, also for 1/0, which plots nothing.
            h.Edit("Point(0, 0); Point(-1, 1)");
            const QImage before = h.workbench.Picture();
            // Read after the first edit, so that the difference below holds the runs of the second
            // edit alone.
            const uint64_t runs = h.workbench.RunCount();
            h.Edit(c.Document);
            EXPECT_EQ(h.workbench.RunCount() - runs, replay ? c.RunsReplaying : c.Runs);
            EXPECT_EQ(h.workbench.Picture() != before, c.Repainted);
        }
    }
}

// Where the user looks never changes what the program gives: points far beyond every pixel,
// far zooms and flattening scales show the value, with and without replayed repaints, and the
// far points' lines reach the picture.
TEST(RecalculationCycle, TheViewNeverTurnsTheValueIntoAFault) {
    // With ScaleX at 0, x no longer moves a point across the pane. SetView is followed by Repaint
    // here, as the view has to be drawn to test it.
    const auto flatten = [](TWorkbench& w) {
        TView view = w.View();
        view.ScaleX = 0;
        w.SetView(view);
        w.Repaint();
    };
    // Scale is captured by value because the returned function outlives this call; a reference
    // would dangle by the time Look runs.
    const auto scaleBoth = [](Extended Scale) {
        return [Scale](TWorkbench& w) {
            w.SetView({20, 24, Scale, Scale, 0});
            w.Repaint();
        };
    };
    // Look is a std::function since scaleBoth's result carries a captured value, which a plain
    // function pointer cannot hold. Rows with an empty Look test the edit's own run and repaint.
    // 10^4931 still fits an 80-bit extended, whose largest value is about 1.19E4932, but at 40
    // pixels to the unit it becomes 4E4932, which does not.
    const struct {
        const char* Name;
        const char* Document;
        std::function<void(TWorkbench&)> Look;
        const char* Result;
    } cases[] = {
        {"point of 10^18", "Point(0, 0); Point(10^18, 1); 3", [](TWorkbench&) {}, "3"},
        {"out and back", "Point(0, 0); Point(10^18, 0); Point(0, 1); 4", [](TWorkbench&) {}, "4"},
        {"past the extended range at the view's scale", "Point(0, 0); Point(10^4931, 1); 5",
         [](TWorkbench&) {}, "5"},
        {"far zoom", "Point(-1, 0); Point(0, 0.1); Point(1, 0); 6",
         [](TWorkbench& w) { w.Drag(WheelStep(20, 24, 200)); }, "6"},
        {"turned far zoom", "Point(-1, 0); Point(0, 0.1); Point(1, 0); 7",
         [](TWorkbench& w) {
             // The turn comes first, so that the wheel steps zoom a view whose axes no longer lie
             // along the pixel rows.
             w.Drag({gmRotate, 0, 20, 0, 0, false});
             w.Drag(WheelStep(30, 10, 200));
         },
         "7"},
        {"scale of 0", "Point(0, 0); Point(1, 1); 8", flatten, "8"},
        {"scale of 1e-300", "Point(0, 0); Point(1, 1); 9", scaleBoth(1e-300L), "9"},
        {"scale of 1e300", "Point(0, 0); Point(1, 1); 10", scaleBoth(1e300L), "10"},
    };
    for (const auto& c : cases) {
        for (const bool replay : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (replay ? ", replaying" : ""));
            Harness h("", ".", replay);
            h.Edit(c.Document);
            c.Look(h.workbench);
            // Read after Look, so a fault raised by the repaint would show here in place of the
            // value.
            EXPECT_EQ(h.Model().ResultText, c.Result);
            EXPECT_TRUE(h.Model().ResultIsValue);
        }
    }
}

// On the 64 x 48 pane the line to a point of 10^18 runs along row 4, half a unit above the x
// axis, from the origin's column to the pane's right edge.
TEST(RecalculationCycle, LineToAFarPointReachesThePanesEdge) {
    Harness h("");
    // The x axis lies on row 24 and a unit is 40 pixels, so y = 0.5 lands on row 24 - 0.5 * 40 =
    // 4.
    h.Edit("Point(0, 0.5); Point(10^18, 0.5); 2");
    EXPECT_EQ(h.Model().ResultText, "2");
    const QImage& picture = h.workbench.Picture();
    for (int x = 20; x < 64; ++x) EXPECT_EQ(picture.pixel(x, 4), qRgb(0, 0, 0)) << x;
    // The column left of the origin must not be black, which proves that row 4 is dark because of
    // the line and not because of the grid.
    EXPECT_NE(picture.pixel(19, 4), qRgb(0, 0, 0));
}

TEST(RecalculationCycle, TheStandardLibraryAsTheDocumentIsNotPrefixed) {
    Harness h("x := 1;\r\n");
    // Differs from StdLibPath in letter case alone and still counts as the library itself, so x
    // gets no row.
    h.Edit("y := 2", "/OPT/TallyWick/stdlib.TLW");
    EXPECT_EQ(h.Model().VariableRows(), (Rows{{"y", "2"}}));
    // One more character makes it another file: the library is put in front again and its x
    // appears before y.
    h.Edit("y := 2", "/opt/tallywick/StdLib2.tlw");
    EXPECT_EQ(h.Model().VariableRows(), (Rows{{"x", "1"}, {"y", "2"}}));
}

TEST(RecalculationCycle, ImmediateCalculationOffChangesNothing) {
    Harness h("");
    h.Edit("1+1");
    // Taken before the switch, so that neither switching off nor the edit after it may cost a run.
    const uint64_t runs = h.workbench.RunCount();
    h.workbench.SetImmediateCalculating(false);
    h.Edit("Out(5); a := 5");
    EXPECT_EQ(h.Model().ResultText, "2");
    EXPECT_EQ(h.Model().OutputText(), "");
    EXPECT_EQ(h.workbench.RunCount(), runs);
}

TEST(RecalculationCycle, LocaleDecimalSeparator) {
    // The separator applies to what is written, not to what is read: the program keeps its point
    // in 0.5, and the result bar, the output and the variable rows all show 0,5.
    Harness h("", ",");
    h.Edit("x := 0.5; Out(x); x");
    EXPECT_EQ(h.Model().ResultText, "0,5");
    EXPECT_EQ(h.Model().OutputText(), "0,5; \r\n");
    EXPECT_EQ(h.Model().VariableRows(), (Rows{{"x", "0,5"}}));
}

// The window's pane may be stretched beyond the largest that the command line takes; its picture
// is not.
TEST(RecalculationCycle, APaneBeyondTheLargestShowsTheLargestPicture) {
    Harness h("");
    // Each side is limited by itself: the width comes down by one pixel to MaxPaneSide, the height
    // stays 3.
    h.workbench.ResizePane(MaxPaneSide + 1, 3);
    h.Edit("Point(0, 0)");
    EXPECT_EQ(h.workbench.Picture().size(), QSize(MaxPaneSide, 3));
}

TEST(RecalculationCycle, OutputIsBoundedAndSaysSo) {
    Harness h("");
    // The loop writes about 4 MB in full, well past the limit, and must still run to its end: the
    // result is the last i, not a fault.
    h.Edit("i := 0; While(i < 300000, (i := i + 1; Out(\"line\", i)))");
    EXPECT_EQ(h.Model().ResultText, "300000");
    std::string output = h.Model().OutputText();
    // The extra 100 leaves room for the closing notice, which takes about 60 characters.
    EXPECT_LE(output.size(), TCycleModel::OutputLimit + 100);
    EXPECT_TRUE(output.starts_with("line1; \r\nline2; \r\n"));
    size_t dropped = h.Model().DroppedOutputLines();
    EXPECT_TRUE(output.ends_with("[Output limit of 1 MB reached: " + std::to_string(dropped) +
                                 " more lines not shown]\r\n"));
    size_t lines = 0;
    // Steps over each "\r\n" found, so no line end is counted twice. The notice ends in one as
    // well, hence the - 1 below; kept and dropped lines must then add up to all 300000, with none
    // lost uncounted.
    for (size_t p = 0; (p = output.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    EXPECT_EQ(lines - 1 + dropped, 300000u);
}

// The shipped standard library's functions take a parameter passed on from a user function, and
// a parameter passed into them, exactly as they take a number.
TEST(RecalculationCycle, TheStandardLibraryComposesWithParameters) {
    std::ostringstream stdLib;
    // Binary mode keeps the file's own line ends. A file that cannot be opened leaves the string
    // empty, which the assertion below catches before the cases run against no library.
    stdLib << std::ifstream(TALLYWICK_STDLIB, std::ios::binary).rdbuf();
    ASSERT_FALSE(stdLib.str().empty());
    // Each Call becomes the body of f(a, x), called as f(0, 4). As x is the second parameter,
    // mixing it up with the first would give 0 in place of 4. Where Direct is a bare number, the
    // expected value does not depend on the library at all.
    const struct {
        const char* Call; // of x = 4
        const char* Direct;
    } cases[] = {
        {"Abs(-x)", "Abs(-4)"},
        {"Sign(x)", "Sign(4)"},
        {"Min(x, 9)", "Min(4, 9)"},
        {"Max(1, x)", "Max(1, 4)"},
        {"Max(x, 2)", "4"},
        {"Sqrt(x)", "2"},
        {"Exp(-x)", "Exp(-4)"},
        {"Log10(x)", "Log10(4)"},
        {"Deg(x)", "Deg(4)"},
        {"Rad(x)", "Rad(4)"},
        {"Line(x, x, 0, 0)", "Line(4, 4, 0, 0)"},
        {"Sqrt(Max(x, Abs(-x)) * x)", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Call);
        Harness called(stdLib.str()), direct(stdLib.str());
        called.Edit("f(a, x) = " + std::string(c.Call) + "; f(0, 4)");
        direct.Edit(c.Direct);
        // Checked apart from the text, because two runs that fail alike would also show equal
        // texts.
        EXPECT_TRUE(called.Model().ResultIsValue) << called.Model().ResultText;
        EXPECT_EQ(called.Model().ResultText, direct.Model().ResultText);
    }
    Harness wave(stdLib.str()), reference(stdLib.str());
    // The body mixes document variables with the parameter t, and passes expressions of both to
    // functions: y(1) is 2*Exp(-0.5*1)*Cos(3*1), which the reference spells out in numbers.
    wave.Edit("A := 2; k := 0.5; w := 3; y(t) = A*Exp(-k*t)*Cos(w*t); y(1)");
    reference.Edit("2*Exp(-0.5)*Cos(3)");
    EXPECT_EQ(wave.Model().ResultText, reference.Model().ResultText);
}

} // namespace

// A run of the document that the last run calculated uses that run's preparation again, but
// never that of another document, also when a stop ended the run before its preparation.
TEST(RecalculationCycle, ARunAgainPreparesOnlyWhatItHasNotPrepared) {
    TRecalculationCycle cycle("", StdLibPath);
    // Both documents carry the same file name, so only the text can tell them apart.
    const TDocument first{"/home/user/a.tlw", "a := 1; a + 1 +"};
    const TDocument second{"/home/user/a.tlw", "b := 2; b * 3"};
    cycle.Run(first);
    cycle.RunAgain(first);
    EXPECT_EQ(cycle.Model().ResultText, "Expression excepted");
    EXPECT_EQ(cycle.ErrorPlace(first), (TErrorPlace{false, {1, 16}}));
    // Requested before the run, so that second is stopped before it is prepared and the last
    // finished preparation is still that of first.
    cycle.Compiler().RequestStop(FaultStopped);
    EXPECT_THROW(cycle.Run(second), std::exception);
    // Without this the pending request would stop the next run as well.
    cycle.Compiler().ClearStopRequest();
    cycle.RunAgain(second);
    // 2 * 3 from second; had the preparation of first been used again, its compile error would
    // show here.
    EXPECT_EQ(cycle.Model().ResultText, "6");
    EXPECT_EQ(cycle.Model().VariableRows(), (Rows{{"b", "2"}}));
}
