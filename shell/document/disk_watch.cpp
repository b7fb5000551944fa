/*
 * Notices when another program changes the open document's file and settles what to do about it. A
 * signal of the watcher restarts a short timer; when it runs out, Check compares the file with
 * known_, the stamp and hash last accepted, and reloads, asks or reports the loss. Arm sets known_
 * and the watches after an open or a save, and MaySave makes the same comparison before a save. An
 * empty path_ means that nothing is watched.
 */
#include "disk_watch.h"

#include "code_editor.h"
#include "document_file.h"
#include "document_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <string>
#include <sys/stat.h>

namespace {
constexpr std::chrono::milliseconds SettleTime(200);

bool operator==(const timespec& A, const timespec& B) {
    return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
}
} // namespace

TDiskWatch::TDiskWatch(TDocumentSession& Session, TCodeEditor& Editor)
    : QObject(&Session), session_(Session), editor_(Editor) {
    settle_.setSingleShot(true);
    settle_.setInterval(SettleTime);
    connect(&settle_, &QTimer::timeout, this, &TDiskWatch::Check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TDiskWatch::Noticed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TDiskWatch::Noticed);
    connect(&session_, &TDocumentSession::Opened, this, &TDiskWatch::Arm);
    connect(&session_, &TDocumentSession::Saved, this, &TDiskWatch::Arm);
    connect(&session_, &TDocumentSession::Renamed, this, &TDiskWatch::Renamed);
}

// The folder is watched too: an editor that writes a new file and renames it over the old one
// changes the folder, not the file that was watched.
void TDiskWatch::Arm() {
    Disarm();
    path_ = session_.FileName();
    known_ = Stamp(path_);
    HashContent(path_, known_);
    vanishedSaid_ = false;
    watcher_.addPath(QFileInfo(path_).absolutePath());
    WatchFile(known_);
}

// Another document, or one that was never saved, is not watched until it is opened or saved.
void TDiskWatch::Renamed() {
    if (session_.FileName() != path_) Disarm();
}

void TDiskWatch::Disarm() {
    settle_.stop();
    path_.clear();
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
}

void TDiskWatch::WatchFile(const TStamp& Now) {
    if (!Now.Exists) return;
    if (watcher_.files().contains(path_)) {
        // A file renamed over the old one has the same path but another inode, and the watch would
        // stay with the old one.
        if (Now.Inode == watchedInode_) return;
        watcher_.removePath(path_);
    }
    watcher_.addPath(path_);
    watchedInode_ = Now.Inode;
}

void TDiskWatch::Noticed() {
    // Starting a running timer restarts it, so a burst of writes leads to one check, 200 ms after
    // the last signal.
    if (!path_.isEmpty()) settle_.start();
}

void TDiskWatch::Check() {
    if (path_.isEmpty()) return;
    // One question at a time: a change noticed while one is open is looked at once it is
    // answered, against what the answer left.
    if (asking_) return settle_.start();
    TStamp now = Stamp(path_);
    if (!now.Exists) return Vanished();
    // The file is there, so a later loss is reported anew.
    vanishedSaid_ = false;
    WatchFile(now);
    if (!ChangedOnDisk(now)) return;
    if (!session_.IsModified()) {
        Reload();
        return Say(QStringLiteral("Reloaded \"%1\": another program changed it."), path_);
    }
    const QString question = QStringLiteral("Another program changed \"%1\".\nYour changes "
                                            "are not saved.")
                                 .arg(QDir::toNativeSeparators(path_));
    // Keeping the text accepts the file as it now is, hash included, so the same change is not
    // asked about twice.
    if (Ask(question) == TReloadAnswer::Reload)
        Reload();
    else
        known_ = now;
}

TReloadAnswer TDiskWatch::Ask(const QString& Question) {
    // Timers can fire while the question is open; the flag makes Check put itself off.
    asking_ = true;
    const TReloadAnswer answer = session_.Dialogs.AskToReload(editor_.window(), Question);
    asking_ = false;
    return answer;
}

bool TDiskWatch::MaySave() {
    if (path_.isEmpty() || path_ != session_.FileName()) return true;
    TStamp now = Stamp(path_);
    if (!now.Exists || !ChangedOnDisk(now)) return true;
    const QString question = QStringLiteral("Another program changed \"%1\" since it was read.\n"
                                            "Saving would overwrite that change.")
                                 .arg(QDir::toNativeSeparators(path_));
    if (Ask(question) == TReloadAnswer::KeepMine) {
        known_ = now;
        return true;
    }
    // The answer was to take the file's text, so the save must not go on.
    Reload();
    return false;
}

bool TDiskWatch::ChangedOnDisk(TStamp& Now) {
    // The file is read when its stamp differs, which fills in Now.Hash; one that cannot be read
    // counts as unchanged.
    if (SameFile(Now, known_) || !HashContent(path_, Now)) return false;
    if (Now.Hash != known_.Hash) return true;
    // The file was touched or written again with the same content: the new stamp is kept to spare
    // reading it next time.
    known_ = Now;
    return false;
}

// The text stays, now as unsaved changes, so that Save writes the file again.
void TDiskWatch::Vanished() {
    if (vanishedSaid_) return;
    vanishedSaid_ = true;
    // The hash in known_ stays: if the file comes back with the same content, ChangedOnDisk just
    // takes over the new stamp.
    known_.Exists = false;
    editor_.SetModified(true);
    Say(QStringLiteral("\"%1\" was deleted or moved by another program: the text is kept as "
                       "unsaved changes."),
        path_);
}

void TDiskWatch::Reload() {
    TLineDocument& lines = editor_.Lines();
    const int line = lines.LineAt(editor_.textCursor().position());
    const int scrolled = editor_.verticalScrollBar()->value();
    if (!session_.Load(path_)) return;
    QTextCursor caret = editor_.textCursor();
    caret.setPosition(lines.LineStart(std::min(line, lines.LineCount())));
    editor_.setTextCursor(caret);
    // This comes last because setting the caret may scroll the editor.
    editor_.verticalScrollBar()->setValue(scrolled);
}

void TDiskWatch::Say(const QString& Message, const QString& Path) {
    if (OnMessage) OnMessage(Message.arg(QDir::toNativeSeparators(Path)));
}

TDiskWatch::TStamp TDiskWatch::Stamp(const QString& Path) {
    struct stat status {};
    if (::stat(QFile::encodeName(Path).constData(), &status) != 0) return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool TDiskWatch::SameFile(const TStamp& A, const TStamp& B) {
    if (A.Exists != B.Exists) return false;
    // Comparing Changed as well catches a write whose modification time was set back afterwards.
    // Two absent files count as the same.
    return !A.Exists || (A.Device == B.Device && A.Inode == B.Inode && A.Size == B.Size &&
                         A.Modified == B.Modified && A.Changed == B.Changed);
}

// What is not a regular file is refused without being opened: nothing to compare.
bool TDiskWatch::HashContent(const QString& Path, TStamp& Stamp) {
    const TMayFail<std::string> read = ReadDocumentFile(Path);
    if (!read) return false;
    Stamp.Hash = std::hash<std::string>{}(*read);
    return true;
}
