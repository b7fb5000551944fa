// Notices when another program changes the file of the window's document. A document without
// unsaved changes is read again at once, keeping the caret's line and the view; one with unsaved
// changes asks which text to keep; a file that disappears leaves the document marked modified.
// Before Save overwrites the file, a change that nobody decided about yet is asked about first,
// whether it was noticed or not. The watch is set anew after every open and save, ours or an
// editor's that replaces the file with another one.
#pragma once

#include "document_dialogs.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <ctime>
#include <functional>
#include <sys/types.h>

class TCodeEditor;
class TDocumentSession;

class TDiskWatch : public QObject {
    Q_OBJECT

public:
    /// Watches the file of Session's document, whose lines Editor holds.
    TDiskWatch(TDocumentSession& Session, TCodeEditor& Editor);

    /// Says what happened to the file, in the status bar.
    std::function<void(const QString& Message)> OnMessage;

    /// Whether Save may overwrite the file: asks first when another program changed it since
    /// it was read or written and the user did not decide about that change yet.
    bool MaySave();

private:
    /// What tells a file's content apart without reading it, and a hash of the content read.
    struct TStamp {
        bool Exists = false;
        dev_t Device = 0;
        ino_t Inode = 0;
        off_t Size = 0;
        timespec Modified{};
        timespec Changed{};
        size_t Hash = 0;
    };

    void Arm();
    void Renamed();
    void Disarm();
    void Noticed();
    void Check();
    TReloadAnswer Ask(const QString& Question);
    /// Whether the file differs from the text the editor was read from, or written to; a change
    /// of the file's times alone is taken as no change.
    bool ChangedOnDisk(TStamp& Now);
    void Vanished();
    void Reload();
    void Say(const QString& Message, const QString& Path);
    static TStamp Stamp(const QString& Path);
    static bool SameFile(const TStamp& A, const TStamp& B);
    static bool HashContent(const QString& Path, TStamp& Stamp);
    /// Watches the file that Path names now, which may be another one than before.
    void WatchFile(const TStamp& Now);

    TDocumentSession& session_;
    TCodeEditor& editor_;
    QFileSystemWatcher watcher_;
    /// A change comes as several notifications; the file is looked at once they stop.
    QTimer settle_;
    QString path_;
    /// The file as the editor's text was read from or written to, or as decided about.
    TStamp known_;
    /// The file that the watch is on: an editor that replaces the file leaves it on the old one.
    ino_t watchedInode_ = 0;
    bool vanishedSaid_ = false;
    bool asking_ = false;
};
