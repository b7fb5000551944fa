// How a workbench is set up: the standard library, the time limit, the number format and the
// graph pane, as the window and the batch mode choose them.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

struct TWorkbenchOptions {
    /// The standard library's text: its lines, each followed by "\r\n".
    std::string StdLibText;
    /// Where the standard library lives; that document is calculated without the prefix.
    std::string StdLibPath;
    std::chrono::milliseconds TimeLimit{5000};
    /// The decimal separator of the numbers that the program prints, and of all numbers
    /// unless ValueDecimalSeparator says otherwise.
    std::string DecimalSeparator = ".";
    /// The graph pane's size; the view's origin starts half way down it.
    int PaneWidth = 640;
    int PaneHeight = 480;
    /// Whether a repaint draws the plotting calls recorded by the last run instead of running
    /// the program again, when that run would make the same calls.
    bool ReplayRepaints = true;
    /// The most plotting calls recorded of one run; a run that makes more is run again by every
    /// repaint. Each takes 21 bytes.
    size_t PlotRecordLimit = 2'000'000;
    /// The decimal separator of the result bar and the variable list, when it is not the one of
    /// the output: JSON writes their numbers with a full stop.
    std::optional<std::string> ValueDecimalSeparator = std::nullopt;
};
