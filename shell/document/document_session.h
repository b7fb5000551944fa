// The document the editor holds: its name, whether it was ever saved, and the commands that
// open, save, include and print it. It is the one place where the name, the modified flag and
// the window's title change. A command that fails says why through FileFailed and leaves name,
// title, editor and modified flag as they were.
#pragma once

#include "document_codec.h"
#include "document_dialogs.h"
#include "line_document.h"
#include "may_fail.h"

#include <QMarginsF>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

class TCodeEditor;

class TDocumentSession : public QObject {
    Q_OBJECT

public:
    /// Window is titled after the document and parents the dialogs; Editor holds its lines.
    TDocumentSession(QWidget* Window, TCodeEditor* Editor);

    /// The current document's full path; a document never saved has a name without a folder.
    QString FileName() const { return fileName_; }
    /// True from New until the document is first saved or a file opened.
    bool IsUntitled() const { return untitled_; }
    /// Names the current document and titles the window after it.
    void SetFileName(const QString& Path);
    /// The editor's text, lines joined with "\r\n".
    std::string Text() const;
    /// The editor's lines, shared without copying.
    TLinesSnapshot Lines() const;
    bool IsModified() const;

    /// Whether unsaved changes may be left behind: asks to save them first.
    bool ConfirmSave();
    /// An empty document named "Untitled1.tlw", which was never saved.
    void New();
    /// An empty document named Name, which was never saved, once unsaved changes are settled.
    bool NewUntitled(const QString& Name);
    /// Asks for a document and opens it.
    void Open();
    /// Opens the document at Path once unsaved changes are settled.
    bool OpenFile(const QString& Path);
    /// Opens the document at Path; false, once the reason is shown, when it cannot be read.
    bool Load(const QString& Path);
    /// A copy of the example at Path as a new unmodified document named after it that was never
    /// saved, so that Save As asks for a name.
    void OpenExample(const QString& Path);
    /// Lines in place of the editor's text, as one edit that can be undone.
    void ReplaceLines(const QString& Lines);
    /// Saves under the current name, or asks for one when the document was never saved.
    bool Save();
    bool SaveAs();
    /// Asks for a file whose lines go in front of the editor's text.
    void Include();
    /// Asks for a printer and prints the editor's text on it.
    void Print();
    void SetUpPage();

    /// The questions the document commands ask; tests answer them.
    TDocumentDialogs Dialogs = StandardDocumentDialogs();
    /// Asked before Save overwrites the current file; false stops the save.
    std::function<bool()> BeforeSave;
    /// The margins of printed pages, in millimetres, as the page setup left them.
    QMarginsF PageMargins{25, 25, 25, 25};

signals:
    /// The document has a new name; the editor's text may follow.
    void Renamed();
    /// A file command failed; Message says which file and why.
    void FileFailed(QWidget* Parent, const QString& Message);
    /// The editor's text now differs from the file, or equals it again.
    void ModifiedChanged(bool Modified);
    /// A file was read into the editor: the current document's.
    void Opened();
    /// The editor's text was written to the current document's file.
    void Saved();

private:
    void SetCurrentFile(const QString& Path, bool Untitled);
    void MarkUnmodified();
    TMayFail<TFileLines> ReadLines(const QString& Path);
    void ShowLines(const QString& Path, const TFileLines& Lines);
    bool SaveTo(const QString& Path);
    void ShowFileError(const char* What, const QString& Path, const TFailure& Failure);

    QWidget* window_;
    TCodeEditor* editor_;
    QString fileName_;
    /// True from New until the document is first saved or another one opened.
    bool untitled_ = true;
    /// How the lines end in the document's file, and so when it is saved.
    TLineEnds lineEnds_;
    /// Made on the first print and kept, so that the printer chosen stays chosen.
    std::shared_ptr<QPrinter> printer_;
};
