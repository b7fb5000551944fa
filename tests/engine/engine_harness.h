// Runs a prepared program in a fresh engine, as the window's cycle does, and records what left it.
#pragma once

#include "compiling.h"

#include <chrono>
#include <string>
#include <vector>

struct RunResult {
    Extended Value = 0;
    int32_t ErrorCode = 0;
    int32_t ErrorPos = 0;
    std::string Fault;               // the text of the fault that ended the run, if any
    std::vector<std::string> Events; // "var a=0", "out x=2; ", "point 2 3", "color 255", "break"
    /// Every event with its values to the bit ("%La"), errors included, then the result.
    std::vector<std::string> Trace;
    bool Evaluated = false;
};

/// The run that the tables check. Unless it ends with the time limit or "Stack overflow", whose
/// moments depend on the machine and the size of native frames, the same program is run again by
/// the plain routine of every node, and by the fast routines with no handler of variable changes
/// (so that loops compiled to registers run without announcing); any difference in the traces,
/// the final values of the variables included, is a test failure.
RunResult RunProgram(const std::string& Prepared,
                     std::chrono::milliseconds TimeLimit = std::chrono::seconds(5));

enum class TEvaluation { Fast, Plain, FastUnannounced };

/// One run of one kind; FastUnannounced leaves OnVarChange unset, so its trace has no "var"
/// lines but ends with the final values of the variables, as every trace does.
RunResult RunProgramBy(const std::string& Prepared, std::chrono::milliseconds TimeLimit,
                       TEvaluation Evaluation);

/// Fails the running test where a run by the plain routines, or one by the fast routines without
/// announcing, leaves a different trace from Fast's.
void ExpectSameByEveryEvaluation(const std::string& Prepared, const RunResult& Fast,
                                 std::chrono::milliseconds TimeLimit);

/// A value as the tests write it: %.17Lg.
std::string Text(Extended Value);
