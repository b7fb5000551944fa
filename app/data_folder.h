// Where the program's own files are: the standard library, the help page and the examples.
#pragma once

#include <QString>

/// The folder beside the executable when it holds StdLib.tlw, as in a build folder; else the
/// installation's data folder when that holds it; else the folder beside the executable.
QString DataFolder(const QString& ExecutableDir);
