// How a run ended, as the batch mode's JSON names it, for every way a run can end.
#include "fault_texts.h"
#include "result_kind.h"
#include "workbench.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultKind, EveryWayARunEndsHasItsKind) {
    struct Case {
        const char* Program;
        const char* Kind;
    } cases[] = {
        {"Out(1); 1 + 1", "value"},
        {"Out(1); 1 / 0", "error"},
        {"", "error"},
        {"Ln(0)", "fault"},
        {"1 / 0; Ln(0)", "fault"}, // the division's code stays, the fault's text shows
        {"f(x) = f(x); f(1)", "fault"},
        {"i := 0; While(1, i := i + 1)", "time limit"},
        {"h(x) = If(x > 0, h(x - 1) + h(x - 1), 1); h(60)", "time limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        TWorkbench workbench(
            {"", "/opt/tallywick/StdLib.tlw", std::chrono::milliseconds(200), ".", 64, 48});
        workbench.Start("/home/user/Untitled1.tlw", {"/home/user/a.tlw", c.Program});
        EXPECT_STREQ(ResultKind(workbench.Result()), c.Kind);
    }
    TWorkbench stopped({"", "/opt/tallywick/StdLib.tlw", std::chrono::seconds(60), ".", 64, 48});
    stopped.SetDocument({"/home/user/a.tlw", "Out(1); a := 2"});
    stopped.RequestStop(FaultStopped);
    stopped.Recalculate();
    EXPECT_EQ(stopped.Result().ResultText, FaultStopped);
    EXPECT_STREQ(ResultKind(stopped.Result()), "stopped");
}

} // namespace
