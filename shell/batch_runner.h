// The batch mode: what the window shows after starting with a document and painting itself
// once, written to standard output.
#pragma once

#include "command_line.h"

#include <iosfwd>
#include <string>

/// Exit status: 0 for a value, 1 for an engine error or a fault, 2 when the command cannot run.
int RunBatch(const TCommandLine& Line, const std::string& ExecutableDir, std::istream& In,
             std::ostream& Out, std::ostream& Err);
