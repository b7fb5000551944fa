// The batch mode: what the window shows after starting with a document and painting itself
// once, written to standard output.
#pragma once

#include <iosfwd>
#include <string>

struct TBatchOptions {
    std::string File;       // the document; "-" is standard input
    std::string StdLibPath; // empty: StdLib.tlw beside the executable
    bool NoStdLib = false;
    std::string GraphPath; // where to write the picture, if anywhere
    int Width = 640;
    int Height = 480;
    bool Json = false;
    double TimeLimitSeconds = 5;
};

/// DataDir holds StdLib.tlw. Exit status: 0 for a value, 1 for an engine error or a fault, 2 when
/// the command cannot run.
int RunBatch(const TBatchOptions& Options, const std::string& DataDir, std::istream& In,
             std::ostream& Out, std::ostream& Err);
