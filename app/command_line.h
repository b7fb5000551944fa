// The command line: the window with an optional document, or the batch mode.
#pragma once

#include <string>
#include <vector>

struct TCommandLine {
    bool Batch = false;
    std::string File; // the document; "-" is standard input in the batch mode
    std::string StdLibPath;
    bool NoStdLib = false;
    std::string GraphPath;
    int Width = 640;
    int Height = 480;
    bool Json = false;
    double TimeLimitSeconds = 5;
    std::string Error; // not empty when the arguments cannot be used
};

/// Arguments without the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments);

extern const char* const CommandLineUsage;
