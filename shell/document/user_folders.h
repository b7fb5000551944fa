// Where the program keeps what it remembers of the user between starts, and where the user's
// documents are: the settings (QSettings, in the XDG configuration folder), the state folder
// that holds recovery files (the XDG state folder), and the folders the file dialogs start in.
#pragma once

#include <QString>

#include <memory>

class QSettings;

/// The user's settings: $XDG_CONFIG_HOME/tallywick/tallywick.conf (~/.config by default).
std::unique_ptr<QSettings> UserSettings();
/// $XDG_STATE_HOME/tallywick (~/.local/state by default); it may not exist yet.
QString StateFolder();
/// Where unsaved changes are kept until they are saved or discarded.
QString RecoveryFolder();
/// The folder the open and save dialogs start in: the one of the last file chosen in them, while
/// it exists, else the user's documents folder.
QString StartFolder();
/// File's folder becomes the one the dialogs start in.
void RememberFolder(const QString& File);
