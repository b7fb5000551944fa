// The command line: the window with an optional document, or the batch mode.
#pragma once

#include <QStringList>

#include <string>

struct TCommandLine {
    bool Batch = false; // also when the rest cannot be used
    std::string File;   // the document; "-" is standard input in the batch mode
    std::string StdLibPath;
    bool NoStdLib = false;
    std::string GraphPath;
    int Width = 640;
    int Height = 480;
    bool Json = false;
    double TimeLimitSeconds = 5;
    bool Help = false;    // print CommandLineHelp() and stop
    bool Version = false; // print VersionText() and stop
    std::string Error;    // not empty when the arguments cannot be used: one line, no prefix

    /// Whether the command asks for the window, which takes the toolkit's options too.
    bool OpensWindow() const { return !Batch && !Help && !Version; }
};

/// Arguments without the program's name. The window's arguments are read once the application
/// has taken the toolkit's options out of them; an error in them before that may be one of those.
TCommandLine ParseCommandLine(const QStringList& Arguments);

/// The answer to --help: every option on a line of its own, and examples.
std::string CommandLineHelp();

/// The answer to --version: the program's name and the build's version.
std::string VersionText();
