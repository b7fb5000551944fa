// Keeps the unsaved changes of the window's document in a recovery file under the user's state
// folder, a few seconds after the last edit and at least every so often while editing goes on,
// until they are saved or discarded; and offers the recovery files that an earlier run left
// behind. A lock file beside each recovery file tells which window keeps it: the files of a
// window that is still running are never offered, those of one that died are.
#pragma once

#include "recovery_file.h"

#include <QLockFile>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TDocumentSession;
class TLineDocument;

class TRecoveryKeeper : public QObject {
    Q_OBJECT

public:
    struct TDelays {
        std::chrono::milliseconds AfterLastEdit{3000};
        std::chrono::milliseconds Longest{30000};
    };

    /// Keeps the changes of Session, whose editor holds Lines, in Folder; Window parents the
    /// questions.
    TRecoveryKeeper(TDocumentSession& Session, const TLineDocument& Lines, const QString& Folder,
                    QWidget* Window);

    /// How long after the last edit the changes are kept, and how long editing may go on
    /// without them being kept.
    TDelays Delays;
    /// Says once that changes cannot be kept, and why.
    std::function<void(const QString& Message)> OnMessage;

    /// Keeps the changes at once, if there are any.
    void KeepNow();
    /// The changes were saved or discarded: the recovery file goes.
    void Forget();
    /// Offers every recovery file that an earlier run left, newest first, until one is
    /// recovered.
    void OfferAtStart();
    /// This window's recovery file; empty while it keeps none.
    QString File() const { return file_; }

private:
    struct TLeft {
        QString File;
        TRecovery Recovery;
        std::unique_ptr<QLockFile> Lock;
    };

    void Edited();
    void ModifiedChanged(bool Modified);
    bool Claim();
    void SayOnce(const QString& Reason);
    /// The recovery files of no running window and not put off in this one, newest first.
    std::vector<TLeft> Left() const;
    void OfferForOpened();
    /// Asks about Left; whether it was recovered.
    bool Offer(TLeft& Left);
    bool Recover(TLeft& Left);
    void Adopt(TLeft& Left);

    TDocumentSession& session_;
    QString folder_;
    QWidget* window_;
    QTimer afterLastEdit_;
    QTimer longest_;
    QString file_;
    std::unique_ptr<QLockFile> lock_;
    QSet<QString> putOff_;
    bool said_ = false;
};
