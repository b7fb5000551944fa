/*
 * Works out folder paths and reads or writes one settings key, without creating a folder itself.
 * Each call opens its own QSettings object, so what RememberFolder() stores reaches StartFolder()
 * through the settings and not through shared state.
 */
#include "user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString FolderKey = QStringLiteral("files/folder");

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may name a documents folder that does not exist, hence the check.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

std::unique_ptr<QSettings> UserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("tallywick"), QStringLiteral("tallywick"));
}

// The XDG rule: a relative $XDG_STATE_HOME is ignored.
QString StateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/tallywick"));
}

QString RecoveryFolder() {
    return StateFolder() + QStringLiteral("/recovery");
}

QString StartFolder() {
    const QString last = UserSettings()->value(FolderKey).toString();
    // A remembered folder that is gone is passed over but stays stored, so it counts again once it
    // is back.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : DocumentsFolder();
}

void RememberFolder(const QString& File) {
    UserSettings()->setValue(FolderKey, QFileInfo(File).absolutePath());
}
