/*
 * Builds a menu from the example files found in a folder, once, when it is called; files added
 * later do not appear in it.
 */
#include "examples_menu.h"

#include <QDir>
#include <QMenu>

namespace {
// "damped_wave.tlw" is shown as "Damped wave".
QString Title(const QFileInfo& File) {
    QString title = File.completeBaseName().replace('_', ' ');
    if (!title.isEmpty()) title[0] = title[0].toUpper();
    return title;
}
} // namespace

QMenu* NewExamplesMenu(const QString& Folder, const std::function<void(const QString&)>& Open,
                       QWidget* Parent) {
    auto* menu = new QMenu(QStringLiteral("Exa&mples"), Parent);
    menu->menuAction()->setObjectName(QStringLiteral("FileExamples1"));
    const QFileInfoList files =
        QDir(Folder).entryInfoList({QStringLiteral("*.tlw")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        // Open and path are captured by value, because the reference and the loop's variables are
        // gone when the user picks an entry. The connection ends with the menu.
        QObject::connect(menu->addAction(Title(file)), &QAction::triggered, menu,
                         [Open, path] { Open(path); });
    }
    menu->menuAction()->setEnabled(!files.isEmpty());
    return menu;
}
