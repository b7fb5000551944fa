// The questions that the document commands ask: the save question, the file dialogs and the
// printer and page dialogs. The window asks through these function objects, so that tests can
// answer in place of a user.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;

enum class TSaveAnswer { Yes, No, Cancel };
enum class TRecoverAnswer { Recover, Discard, Later };
enum class TReloadAnswer { Reload, KeepMine };

struct TDocumentDialogs {
    /// The Yes/No/Cancel question before unsaved changes would be left.
    std::function<TSaveAnswer(QWidget* Parent, const QString& Text)> AskToSave;
    /// The document to open; empty when cancelled.
    std::function<QString(QWidget* Parent)> ChooseFileToOpen;
    /// The name to save under, starting from Suggested; empty when cancelled.
    std::function<QString(QWidget* Parent, const QString& Suggested)> ChooseFileToSave;
    /// The file whose lines go in front of the document; empty when cancelled.
    std::function<QString(QWidget* Parent)> ChooseFileToInclude;
    /// The print dialog on Printer; whether to print.
    std::function<bool(QWidget* Parent, QPrinter& Printer)> SetUpPrinter;
    /// The whole message of a failed file command, shown until the user has read it.
    std::function<void(QWidget* Parent, const QString& Message)> ShowFileError;
    /// The page-setup dialog on Printer's page layout; whether it was accepted.
    std::function<bool(QWidget* Parent, QPrinter& Printer)> SetUpPage;
    /// "Recover", "Discard" or "Show later" for unsaved changes kept from an earlier run; Enter
    /// takes "Recover".
    std::function<TRecoverAnswer(QWidget* Parent, const QString& Text)> AskToRecover;
    /// "Reload (lose my changes)" or "Keep mine" when another program changed the file of a
    /// document with unsaved changes; Enter takes "Keep mine".
    std::function<TReloadAnswer(QWidget* Parent, const QString& Text)> AskToReload;
};

/// The message box and the toolkit's dialogs.
TDocumentDialogs StandardDocumentDialogs();

enum class TDocumentFileDialog { Open, Save, Include };
/// The file dialog of one command, set up but not shown, in the folder of the last file chosen.
std::unique_ptr<QFileDialog> NewDocumentFileDialog(TDocumentFileDialog Kind, QWidget* Parent);
