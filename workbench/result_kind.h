// How a run ended, in the words of the batch mode's JSON.
#pragma once

#include "run_result.h"

/// "value"; "error" for an engine error, which has a code; "fault" for a floating-point fault,
/// "Stack overflow" or "Out of memory"; "stopped"; or "time limit".
const char* ResultKind(const TRunResult& Result);
