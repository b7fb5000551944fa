// The window's start: the main window, the about window, then the document named on the
// command line, then the unsaved changes that an earlier run left; the window is shown before
// the document is opened.
#pragma once

#include "command_line.h"
#include "main_window.h"

#include <memory>

/// ApplicationDir is where StdLib.tlw and Help.htm are looked for.
std::unique_ptr<TForm1> StartWindow(const TCommandLine& Line, const QString& ApplicationDir);
