// The document commands of the main window: the current document's name and the title, New,
// Open, Save, Save As, Include, printing, and the guard against leaving unsaved changes.
// A command that fails shows why in the result bar and leaves name, title, editor and modified
// flag as they were.
#include "async_workbench.h"
#include "document_codec.h"
#include "document_file.h"
#include "document_printing.h"
#include "document_text.h"
#include "unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>

#include <stdexcept>

namespace {
const QString UntitledName = QStringLiteral("Untitled1.tlw");

// Every byte or an error: a short write is tried again, which then reports why it fell short.
bool WriteAll(QSaveFile& File, const std::string& Bytes) {
    for (size_t done = 0; done < Bytes.size();) {
        const qint64 written = File.write(Bytes.data() + done, qint64(Bytes.size() - done));
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}

// Written beside the document and renamed over it, so a failure leaves the old file whole.
// Unbuffered, since a short write while flushing the buffer on commit goes unnoticed.
bool WriteFile(const QString& Path, const std::string& Bytes, QString& Reason) {
    QSaveFile file(Path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         WriteAll(file, Bytes) && file.commit();
    if (!written) Reason = file.errorString();
    return written;
}

} // namespace

QString TForm1::FileName() const {
    return fileName_;
}

void TForm1::SetFileName(const QString& Path) {
    fileName_ = Path;
    if (workbench_ && !starting_) workbench_->SetDocument(CurrentDocument());
    // "[*]" is where the title marks unsaved changes.
    setWindowTitle(QStringLiteral("Tallywick 2.1 - ") + QFileInfo(Path).fileName() +
                   QStringLiteral("[*]"));
}

// The editor's text equals the file now. The title's mark is cleared here too: clearing the
// editor resets the flag without telling.
void TForm1::MarkUnmodified() {
    Memo1->document()->setModified(false);
    setWindowModified(false);
}

// Ctrl+S and the tool button do nothing on an unmodified document.
void TForm1::FileSave1Update() {
    FileSave1->setEnabled(Memo1->document()->isModified());
}

bool TForm1::ConfirmSave() {
    if (!Memo1->document()->isModified()) return true;
    const QString question = QStringLiteral("Save changes to file \"") + FileName() + "\"?";
    switch (Dialogs.AskToSave(this, question)) {
    case TSaveAnswer::Yes: return SaveCurrentDocument();
    case TSaveAnswer::No: return true;
    case TSaveAnswer::Cancel: return false;
    }
    return false;
}

// A run under way is stopped first, so that the question comes at once.
void TForm1::closeEvent(QCloseEvent* Event) {
    workbench_->Stop();
    if (ConfirmSave())
        Event->accept();
    else
        Event->ignore();
}

void TForm1::ShowFileError(const char* What, const QString& Path, const QString& Reason) {
    ReportFileError(this, QStringLiteral("%1 \"%2\": %3")
                              .arg(QLatin1String(What), QDir::toNativeSeparators(Path), Reason));
}

// The result bar shows the message until the next run; the message box until it is read.
void TForm1::ReportFileError(QWidget* Parent, const QString& Message) {
    AppException(std::runtime_error(Message.toStdString()));
    Dialogs.ShowFileError(Parent, Message);
}

// The name changes only once the file is read, and before the editor's text changes, since the
// run that the change starts asks whether the document is the standard library.
// A file too large for memory leaves an empty editor and says so: this may run before the
// application's handler of exceptions is there.
bool TForm1::LoadDocument(const QString& Path) {
    const std::optional<QString> lines = ReadDocumentLines(Path);
    if (!lines) return false;
    SetFileName(QFileInfo(Path).absoluteFilePath());
    untitled_ = false;
    ShowDocumentLines(Path, *lines);
    MarkUnmodified();
    Memo1->setFocus();
    return true;
}

// The editor's lines of a file, or none once the reason is shown.
std::optional<QString> TForm1::ReadDocumentLines(const QString& Path) {
    QString reason;
    QString lines;
    try {
        std::string bytes;
        if (ReadDocumentFile(Path, bytes, reason)) lines = EditorLinesFromFile(bytes);
    } catch (const std::bad_alloc&) {
        reason = QString::fromUtf8(FaultOutOfMemory);
    }
    if (reason.isEmpty()) return lines;
    ShowFileError("Cannot open file", Path, reason);
    return std::nullopt;
}

void TForm1::ShowDocumentLines(const QString& Path, const QString& Lines) {
    try {
        Memo1->setPlainText(Lines);
    } catch (const std::bad_alloc&) {
        Memo1->clear();
        ShowFileError("Cannot open file", Path, QString::fromUtf8(FaultOutOfMemory));
    }
}

bool TForm1::SaveDocument(const QString& Path) {
    QString reason;
    if (!WriteFile(Path, FileBytesFromEditorText(EditorText()), reason)) {
        ShowFileError("Cannot save file", Path, reason);
        return false;
    }
    SetFileName(QFileInfo(Path).absoluteFilePath());
    untitled_ = false;
    MarkUnmodified();
    return true;
}

// A document that was never saved has no place of its own yet: the user names one.
bool TForm1::SaveCurrentDocument() {
    return untitled_ ? SaveDocumentAs() : SaveDocument(FileName());
}

bool TForm1::SaveDocumentAs() {
    const QString suggested =
        untitled_ ? QDir::home().filePath(QFileInfo(FileName()).fileName()) : FileName();
    const QString path = Dialogs.ChooseFileToSave(this, suggested);
    return !path.isEmpty() && SaveDocument(path);
}

void TForm1::OpenCommandLineDocument(const QString& Path) {
    LoadDocument(Path);
}

// Named after the example in the home folder, where Save suggests to keep it.
void TForm1::OpenExample(const QString& Path) {
    if (!ConfirmSave()) return;
    const std::optional<QString> lines = ReadDocumentLines(Path);
    if (!lines) return;
    SetFileName(QDir::home().filePath(QFileInfo(Path).fileName()));
    untitled_ = true;
    ShowDocumentLines(Path, *lines);
    Memo1->document()->setModified(true);
}

void TForm1::FileNew1Execute() {
    if (!ConfirmSave()) return;
    SetFileName(QDir(applicationDir_).filePath(UntitledName));
    untitled_ = true;
    Memo1->clear();
    MarkUnmodified();
}

void TForm1::FileOpen1Execute() {
    const QString path = Dialogs.ChooseFileToOpen(this);
    if (path.isEmpty() || !ConfirmSave()) return;
    LoadDocument(path);
}

void TForm1::FileSave1Execute() {
    SaveCurrentDocument();
}

void TForm1::FileSaveAs1Execute() {
    SaveDocumentAs();
}

// The lines go in front as one edit of the user's: it can be undone, and it marks the
// document modified.
void TForm1::FileInclude1Execute() {
    const QString path = Dialogs.ChooseFileToInclude(this);
    if (path.isEmpty()) return;
    QString reason;
    std::string bytes;
    if (!ReadDocumentFile(path, bytes, reason))
        return ShowFileError("Cannot open file", path, reason);
    QTextCursor(Memo1->document()).insertText(IncludedLinesFromFile(bytes));
}

void TForm1::FilePrintSetup1Execute() {
    if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!Dialogs.SetUpPrinter(this, *printer_)) return;
    if (!PrintPlainText(*printer_, FileName(), Memo1->toPlainText(), Memo1->font(), PageMargins))
        ShowFileError("Cannot print file", FileName(), QStringLiteral("the printer did not start"));
}

void TForm1::FilePageSetup1Execute() {
    QPrinter printer;
    printer.setPageLayout(PageSetupLayout(PageMargins));
    if (Dialogs.SetUpPage(this, printer))
        PageMargins = printer.pageLayout().margins(QPageLayout::Millimeter);
}
