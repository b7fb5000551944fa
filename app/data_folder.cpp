#include "data_folder.h"

#include <QDir>

namespace {
const QString Marker = QStringLiteral("StdLib.tlw");
} // namespace

QString DataFolder(const QString& ExecutableDir) {
    const QDir beside(ExecutableDir);
    if (beside.exists(Marker)) return beside.absolutePath();
    // The installation keeps the executable and its data at this distance from each other.
    const QDir installed(QDir::cleanPath(beside.absoluteFilePath(TALLYWICK_DATA_FROM_BIN)));
    return installed.exists(Marker) ? installed.path() : beside.absolutePath();
}
