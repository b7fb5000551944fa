/*
 * Recent documents live in the user's settings, which hold the only copy of the list. Add and
 * Choose read it, change what they read and pass it to Store, which writes it back and rebuilds
 * the menu. Choosing an entry hands its path to the callback, or drops the entry when the file is
 * gone.
 */
#include "recent_files.h"

#include "user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {
const QString FilesKey = QStringLiteral("files/recent");

// "/home/ann/a&b.tlw" is shown as "~/a&&b.tlw": a single "&" would underline the next letter.
QString Caption(int Number, const QString& Path) {
    QString shown = QDir::toNativeSeparators(Path);
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    // The separator is part of the test, so that "/home/anna/x.tlw" is left alone when the home
    // folder is "/home/ann".
    if (shown.startsWith(home + QDir::separator())) shown.replace(0, home.size(), u'~');
    // The path is filled in last, so a "%1" in a file name is not taken for a place to fill.
    return QStringLiteral("&%1 %2").arg(Number).arg(shown.replace(u'&', QStringLiteral("&&")));
}
} // namespace

TRecentFiles::TRecentFiles(const std::function<void(const QString&)>& Open, QWidget* Parent)
    : QObject(Parent), open_(Open), menu_(new QMenu(QStringLiteral("Open &Recent"), Parent)) {
    menu_->menuAction()->setObjectName(QStringLiteral("FileRecent1"));
    connect(menu_, &QMenu::aboutToShow, this, &TRecentFiles::Fill);
    Fill();
}

// Read each time: another window may have added to the list meanwhile.
QStringList TRecentFiles::Files() const {
    return UserSettings()->value(FilesKey).toStringList();
}

void TRecentFiles::Add(const QString& Path) {
    QStringList files = Files();
    // Removed before it goes in front, a path already listed moves up instead of standing twice:
    // adding b to a, b, c gives b, a, c.
    files.removeAll(Path);
    files.prepend(Path);
    Store(files.mid(0, Kept));
}

void TRecentFiles::Store(const QStringList& Files) {
    UserSettings()->setValue(FilesKey, Files);
    Fill();
}

void TRecentFiles::Choose(const QString& Path) {
    if (QFileInfo::exists(Path)) return open_(Path);
    QStringList files = Files();
    files.removeAll(Path);
    Store(files);
    if (OnMissing)
        OnMissing(QStringLiteral("\"%1\" no longer exists; it was taken off the recent files.")
                      .arg(QDir::toNativeSeparators(Path)));
}

// The items go later, not at once: the one chosen may be the one whose signal is emitting.
void TRecentFiles::Fill() {
    for (QAction* item : menu_->actions()) {
        menu_->removeAction(item);
        item->deleteLater();
    }
    const QStringList files = Files();
    for (int i = 0; i < files.size(); ++i) {
        // Each item holds its path, not its index, so it still means the file it shows if the
        // stored list has changed since.
        const QString path = files[i];
        connect(menu_->addAction(Caption(i + 1, path)), &QAction::triggered, this,
                [this, path] { Choose(path); });
    }
    menu_->addSeparator();
    connect(menu_->addAction(QStringLiteral("Clear list")), &QAction::triggered, this,
            [this] { Store({}); });
    menu_->menuAction()->setEnabled(!files.isEmpty());
}
