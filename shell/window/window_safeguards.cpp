// What keeps the user's work beyond the editor: the recovery file of unsaved changes, the watch
// on the document's file, the recent documents, and the end that a logout asks for.
#include "disk_watch.h"
#include "document_session.h"
#include "main_window.h"
#include "recent_files.h"
#include "recovery_keeper.h"
#include "user_folders.h"

#include <QCoreApplication>
#include <QStatusBar>

// The watch goes first: a document that opens is watched before recovering it is offered.
void TForm1::createSafeguards() {
    const auto say = [this](const QString& Message) { StatusBar1->showMessage(Message); };
    diskWatch_ = new TDiskWatch(*document_, *Memo1);
    diskWatch_->OnMessage = say;
    document_->BeforeSave = [this] { return diskWatch_->MaySave(); };
    recovery_ = new TRecoveryKeeper(*document_, Memo1->Lines(), RecoveryFolder(), this);
    recovery_->OnMessage = say;
    recent_->OnMissing = [this](const QString& Message) { ReportFileError(this, Message); };
    for (auto matched : {&TDocumentSession::Opened, &TDocumentSession::Saved})
        connect(document_, matched, this, [this] { recent_->Add(FileName()); });
}

void TForm1::OfferRecoveries() {
    recovery_->OfferAtStart();
}

void TForm1::KeepAndQuit(int Status) {
    recovery_->KeepNow();
    SaveSettings();
    QCoreApplication::exit(Status);
}
