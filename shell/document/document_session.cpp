#include "document_session.h"

#include "code_editor.h"
#include "document_codec.h"
#include "document_file.h"
#include "document_printing.h"
#include "document_text.h"
#include "fault_texts.h"
#include "file_writer.h"
#include "line_document.h"
#include "user_folders.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextCursor>
#include <QWidget>

namespace {
const QString UntitledName = QStringLiteral("Untitled1.tlw");
} // namespace

TDocumentSession::TDocumentSession(QWidget* Window, TCodeEditor* Editor)
    : QObject(Window), window_(Window), editor_(Editor) {
    connect(editor_, &QPlainTextEdit::modificationChanged, this,
            &TDocumentSession::ModifiedChanged);
    connect(this, &TDocumentSession::ModifiedChanged, window_, &QWidget::setWindowModified);
}

void TDocumentSession::SetFileName(const QString& Path) {
    fileName_ = Path;
    emit Renamed();
    // "[*]" is where the title marks unsaved changes.
    window_->setWindowTitle(QStringLiteral(TALLYWICK_PRODUCT " - ") + QFileInfo(Path).fileName() +
                            QStringLiteral("[*]"));
}

void TDocumentSession::SetCurrentFile(const QString& Path, bool Untitled) {
    untitled_ = Untitled;
    SetFileName(Path);
}

std::string TDocumentSession::Text() const {
    return BytesFromLines(editor_->Lines().AllLines());
}

TLinesSnapshot TDocumentSession::Lines() const {
    return editor_->Lines().Snapshot();
}

bool TDocumentSession::IsModified() const {
    return editor_->IsModified();
}

// The editor's text equals the file now. This is said even when the flag was clear already:
// clearing the editor resets it without telling.
void TDocumentSession::MarkUnmodified() {
    editor_->SetModified(false);
    emit ModifiedChanged(false);
}

bool TDocumentSession::ConfirmSave() {
    if (!IsModified()) return true;
    const QString question = QStringLiteral("Save changes to file \"") + FileName() + "\"?";
    switch (Dialogs.AskToSave(window_, question)) {
    case TSaveAnswer::Yes: return Save();
    case TSaveAnswer::No: return true;
    case TSaveAnswer::Cancel: return false;
    }
    return false;
}

void TDocumentSession::ShowFileError(const char* What, const QString& Path,
                                     const TFailure& Failure) {
    emit FileFailed(
        window_,
        Failure.Message(
            QStringLiteral("%1 \"%2\"").arg(QLatin1String(What), QDir::toNativeSeparators(Path))));
}

void TDocumentSession::New() {
    NewUntitled(UntitledName);
}

// Named without a folder: it has no place until the user gives it one.
bool TDocumentSession::NewUntitled(const QString& Name) {
    if (!ConfirmSave()) return false;
    SetCurrentFile(Name, true);
    lineEnds_ = {};
    editor_->clear();
    MarkUnmodified();
    return true;
}

void TDocumentSession::Open() {
    const QString path = Dialogs.ChooseFileToOpen(window_);
    if (!path.isEmpty()) OpenFile(path);
}

bool TDocumentSession::OpenFile(const QString& Path) {
    return ConfirmSave() && Load(Path);
}

// The name changes only once the file is read, and before the editor's text changes, since the
// run that the change starts asks whether the document is the standard library.
bool TDocumentSession::Load(const QString& Path) {
    const TMayFail<TFileLines> lines = ReadLines(Path);
    if (!lines) return false;
    SetCurrentFile(QFileInfo(Path).absoluteFilePath(), false);
    ShowLines(Path, *lines);
    MarkUnmodified();
    editor_->setFocus();
    emit Opened();
    return true;
}

// An unchanged example leaves nothing to lose; Save As suggests keeping it under its name.
void TDocumentSession::OpenExample(const QString& Path) {
    if (!ConfirmSave()) return;
    const TMayFail<TFileLines> lines = ReadLines(Path);
    if (!lines) return;
    SetCurrentFile(QFileInfo(Path).fileName(), true);
    ShowLines(Path, *lines);
    MarkUnmodified();
}

void TDocumentSession::ReplaceLines(const QString& Lines) {
    QTextCursor all = editor_->textCursor();
    all.select(QTextCursor::Document);
    editor_->Lines().InsertLines(all, Lines);
}

// The editor's lines of a file, or a failure once its reason is shown. A file too large for
// memory says so: this may run before the application's handler of exceptions is there.
TMayFail<TFileLines> TDocumentSession::ReadLines(const QString& Path) {
    TMayFail<TFileLines> lines = TFailure{};
    try {
        const TMayFail<std::string> read = ReadDocumentFile(Path);
        lines = read ? TMayFail<TFileLines>(LinesFromFile(*read)) : read.Failure();
    } catch (const std::bad_alloc&) {
        lines = TFailure{QString::fromUtf8(FaultOutOfMemory)};
    }
    if (!lines) ShowFileError("Cannot open file", Path, lines.Failure());
    return lines;
}

// Lines too many for memory leave an empty editor. The document's lines end as the file's do.
void TDocumentSession::ShowLines(const QString& Path, const TFileLines& Lines) {
    lineEnds_ = Lines.Ends;
    try {
        editor_->Lines().SetLines(Lines.Lines);
    } catch (const std::bad_alloc&) {
        editor_->clear();
        ShowFileError("Cannot open file", Path, TFailure{QString::fromUtf8(FaultOutOfMemory)});
    }
}

bool TDocumentSession::SaveTo(const QString& Path) {
    const TMayFail<> written =
        WriteFileBytes(Path, FileBytesFromLines(editor_->Lines().AllLines(), lineEnds_));
    if (!written) {
        ShowFileError("Cannot save file", Path, written.Failure());
        return false;
    }
    SetCurrentFile(QFileInfo(Path).absoluteFilePath(), false);
    MarkUnmodified();
    emit Saved();
    return true;
}

// A document that was never saved has no place of its own yet: the user names one.
bool TDocumentSession::Save() {
    if (untitled_) return SaveAs();
    return (!BeforeSave || BeforeSave()) && SaveTo(FileName());
}

bool TDocumentSession::SaveAs() {
    const QString suggested = untitled_ ? QDir(StartFolder()).filePath(FileName()) : FileName();
    const QString path = Dialogs.ChooseFileToSave(window_, suggested);
    return !path.isEmpty() && SaveTo(path);
}

// The lines go in front as one edit of the user's: it can be undone, and it marks the
// document modified.
void TDocumentSession::Include() {
    const QString path = Dialogs.ChooseFileToInclude(window_);
    if (path.isEmpty()) return;
    const TMayFail<std::string> read = ReadDocumentFile(path);
    if (!read) return ShowFileError("Cannot open file", path, read.Failure());
    QTextCursor start = editor_->textCursor();
    start.setPosition(0);
    editor_->Lines().InsertLines(start, IncludedLinesFromFile(*read));
}

void TDocumentSession::Print() {
    if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!Dialogs.SetUpPrinter(window_, *printer_)) return;
    if (!PrintPlainText(*printer_, FileName(), editor_->Lines().AllLines(), editor_->font(),
                        PageMargins))
        ShowFileError("Cannot print file", FileName(),
                      TFailure{QStringLiteral("the printer did not start")});
}

void TDocumentSession::SetUpPage() {
    QPrinter printer;
    printer.setPageLayout(PageSetupLayout(PageMargins));
    if (Dialogs.SetUpPage(window_, printer))
        PageMargins = printer.pageLayout().margins(QPageLayout::Millimeter);
}
