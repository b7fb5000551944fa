#include "recovery_keeper.h"

#include "document_session.h"
#include "line_document.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
const QString Suffix = QStringLiteral(".recovery");

QString Native(const QString& Path) {
    return QDir::toNativeSeparators(Path);
}

QString Question(const TRecovery& Recovery) {
    const QString kept = Recovery.Kept.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (Recovery.DocumentPath.isEmpty())
        return QStringLiteral("The new document \"%1\", never saved, was kept with its changes at "
                              "%2.\nRecover it?")
            .arg(Recovery.Name, kept);
    QString text = QStringLiteral("Unsaved changes to \"%1\" were kept at %2.")
                       .arg(Native(Recovery.DocumentPath), kept);
    const QFileInfo file(Recovery.DocumentPath);
    if (!file.exists())
        text += QStringLiteral(" The file no longer exists.");
    else if (file.lastModified() > Recovery.Kept)
        text += QStringLiteral(" The file has changed since then.");
    return text + QStringLiteral("\nRecover them?");
}

// Made with every folder above it; why not, in words, when it cannot be.
QString MakeFolder(const QString& Folder) {
    std::error_code error;
    std::filesystem::create_directories(Folder.toStdString(), error);
    return error ? QString::fromStdString(error.message()) : QString();
}
} // namespace

TRecoveryKeeper::TRecoveryKeeper(TDocumentSession& Session, const TLineDocument& Lines,
                                 const QString& Folder, QWidget* Window)
    : QObject(Window), session_(Session), folder_(Folder), window_(Window) {
    for (QTimer* timer : {&afterLastEdit_, &longest_}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &TRecoveryKeeper::KeepNow);
    }
    connect(&Lines, &TLineDocument::Changed, this, &TRecoveryKeeper::Edited);
    connect(&session_, &TDocumentSession::ModifiedChanged, this, &TRecoveryKeeper::ModifiedChanged);
    connect(&session_, &TDocumentSession::Opened, this, &TRecoveryKeeper::OfferForOpened);
}

void TRecoveryKeeper::Edited() {
    if (!session_.IsModified()) return;
    afterLastEdit_.start(Delays.AfterLastEdit);
    if (!longest_.isActive()) longest_.start(Delays.Longest);
}

// A document that lost its file is modified without an edit: its text is kept all the same.
void TRecoveryKeeper::ModifiedChanged(bool Modified) {
    if (Modified)
        Edited();
    else
        Forget();
}

void TRecoveryKeeper::KeepNow() {
    afterLastEdit_.stop();
    longest_.stop();
    if (!session_.IsModified() || (file_.isEmpty() && !Claim())) return;
    const TRecovery recovery{session_.IsUntitled() ? QString() : session_.FileName(),
                             QFileInfo(session_.FileName()).fileName(),
                             QDateTime::currentDateTime(), session_.Lines().Lines()};
    const TMayFail<> written = WriteRecoveryFile(file_, recovery);
    if (!written) SayOnce(written.Reason());
}

void TRecoveryKeeper::Forget() {
    afterLastEdit_.stop();
    longest_.stop();
    if (file_.isEmpty()) return;
    QFile::remove(file_);
    lock_.reset();
    file_.clear();
}

// A file of this window's own, locked before anything is written to it.
bool TRecoveryKeeper::Claim() {
    if (const QString failure = MakeFolder(folder_); !failure.isEmpty()) {
        SayOnce(failure);
        return false;
    }
    const QString file =
        QDir(folder_).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + Suffix);
    auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
    if (!lock->tryLock(0)) {
        SayOnce(QStringLiteral("cannot create a file there"));
        return false;
    }
    file_ = file;
    lock_ = std::move(lock);
    return true;
}

// Editing goes on without a recovery file; the status bar says so once, not at every attempt.
void TRecoveryKeeper::SayOnce(const QString& Reason) {
    if (said_ || !OnMessage) return;
    said_ = true;
    OnMessage(QStringLiteral("Unsaved changes cannot be kept for recovery in \"%1\": %2")
                  .arg(Native(folder_), Reason));
}

std::vector<TRecoveryKeeper::TLeft> TRecoveryKeeper::Left() const {
    std::vector<TLeft> left;
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == file_ || putOff_.contains(path)) continue;
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        if (!lock->tryLock(0)) continue; // a running window keeps it
        if (std::optional<TRecovery> recovery = ReadRecoveryFile(path))
            left.push_back({path, std::move(*recovery), std::move(lock)});
    }
    std::sort(left.begin(), left.end(),
              [](const TLeft& A, const TLeft& B) { return A.Recovery.Kept > B.Recovery.Kept; });
    return left;
}

void TRecoveryKeeper::OfferAtStart() {
    for (TLeft& left : Left())
        if (Offer(left)) return;
}

// Only changes kept after the file was last written are offered with it.
void TRecoveryKeeper::OfferForOpened() {
    const QString path = session_.FileName();
    const QDateTime written = QFileInfo(path).lastModified();
    for (TLeft& left : Left())
        if (left.Recovery.DocumentPath == path && left.Recovery.Kept > written && Offer(left))
            return;
}

bool TRecoveryKeeper::Offer(TLeft& Left) {
    switch (session_.Dialogs.AskToRecover(window_, Question(Left.Recovery))) {
    case TRecoverAnswer::Recover: return Recover(Left);
    case TRecoverAnswer::Discard: QFile::remove(Left.File); return false;
    case TRecoverAnswer::Later: putOff_.insert(Left.File); return false;
    }
    return false;
}

// The document is opened first when it is not the current one; a document whose file is gone,
// like one that was never saved, comes back as a new document under its name.
bool TRecoveryKeeper::Recover(TLeft& Left) {
    const QString& path = Left.Recovery.DocumentPath;
    const bool current = !session_.IsUntitled() && !path.isEmpty() && path == session_.FileName();
    const QString name =
        Left.Recovery.Name.isEmpty() ? QFileInfo(path).fileName() : Left.Recovery.Name;
    const bool opened =
        current || (QFileInfo::exists(path) ? session_.OpenFile(path) : session_.NewUntitled(name));
    if (!opened) return false;
    Adopt(Left);
    session_.ReplaceLines(Left.Recovery.Lines);
    return true;
}

// The recovery file becomes this window's own, so that the text is kept until it is saved.
void TRecoveryKeeper::Adopt(TLeft& Left) {
    Forget();
    file_ = Left.File;
    lock_ = std::move(Left.Lock);
}
