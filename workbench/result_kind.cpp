#include "result_kind.h"

#include "compiling.h"
#include "fault_texts.h"

const char* ResultKind(const TRunResult& Result) {
    if (Result.ResultIsValue) return "value";
    if (Result.ResultText == FaultTimeLimit) return "time limit";
    if (Result.ResultText == FaultStopped) return "stopped";
    // A fault after an engine error keeps the error's code but shows the fault's text.
    const bool engineError =
        Result.ErrorCode != ecNone && Result.ResultText == ErrorText(Result.ErrorCode);
    return engineError ? "error" : "fault";
}
