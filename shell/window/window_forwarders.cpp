// The document and graph commands of the main window, handed to the objects that do them.
#include "async_workbench.h"
#include "document_session.h"
#include "graph_pane.h"
#include "main_window.h"
#include "recovery_keeper.h"

#include <QAction>
#include <QCloseEvent>
#include <stdexcept>

QString TForm1::FileName() const {
    return document_->FileName();
}
void TForm1::SetFileName(const QString& Path) {
    document_->SetFileName(Path);
}
bool TForm1::ConfirmSave() {
    return document_->ConfirmSave();
}
std::string TForm1::EditorText() const {
    return document_->Text();
}
void TForm1::OpenCommandLineDocument(const QString& Path) {
    document_->Load(Path);
}

void TForm1::FileNew1Execute() {
    document_->New();
}
void TForm1::FileOpen1Execute() {
    document_->Open();
}
void TForm1::FileSave1Execute() {
    document_->Save();
}
void TForm1::FileSaveAs1Execute() {
    document_->SaveAs();
}
void TForm1::FilePrintSetup1Execute() {
    document_->Print();
}
void TForm1::FilePageSetup1Execute() {
    document_->SetUpPage();
}
void TForm1::FileInclude1Execute() {
    document_->Include();
}

// A run under way is stopped first, so that the question comes at once. Once the changes are
// saved or discarded, nothing is left to recover.
void TForm1::closeEvent(QCloseEvent* Event) {
    workbench_->Stop();
    if (!ConfirmSave()) return Event->ignore();
    recovery_->Forget();
    SaveSettings();
    Event->accept();
}

// The result bar shows the message until the next run; the message box until it is read.
void TForm1::ReportFileError(QWidget* Parent, const QString& Message) {
    AppException(std::runtime_error(Message.toStdString()));
    document_->Dialogs.ShowFileError(Parent, Message);
}

void TForm1::GraphMove1Execute() {
    graph_->Drag.GraphMode = gmMove;
}
void TForm1::GraphScale1Execute() {
    graph_->Drag.GraphMode = gmScale;
}
void TForm1::GraphRotate1Execute() {
    graph_->Drag.GraphMode = gmRotate;
}
void TForm1::GraphMax1Execute() {
    graph_->ToggleWindow();
}
void TForm1::GraphReset1Execute() {
    graph_->ResetView();
}
void TForm1::FileSaveAs2Execute() {
    graph_->SavePicture();
}
void TForm1::GraphCopy1Execute() {
    graph_->CopyPicture();
}
void TForm1::GraphPrint1Execute() {
    graph_->Print();
}
