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

RunResult RunProgram(const std::string& Prepared,
                     std::chrono::milliseconds TimeLimit = std::chrono::seconds(5),
                     bool SpecializeNodes = true);

/// A value as the tests write it: %.17Lg.
std::string Text(Extended Value);
