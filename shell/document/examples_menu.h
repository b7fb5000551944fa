// The File menu's list of example documents.
#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

/// A menu of the documents in Folder, in the order of their names, each shown by its name in
/// words; choosing one calls Open with its path. Disabled when the folder holds none.
QMenu* NewExamplesMenu(const QString& Folder, const std::function<void(const QString&)>& Open,
                       QWidget* Parent);
