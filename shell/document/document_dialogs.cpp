/*
 * Shows the modal dialogs behind the document commands and turns their results into the enums,
 * paths and flags that the window works with. StandardDocumentDialogs binds these functions to the
 * function objects the window calls. File choices pass through NewDocumentFileDialog, which
 * configures the dialog, and ChosenFile, which runs it and remembers the folder for the next one.
 * Questions with their own captions share Ask, which answers with a button's index.
 */
#include "document_dialogs.h"

#include "user_folders.h"
#include "version.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
// A chosen file, or empty when the dialog was cancelled. The next dialog starts in its folder.
QString ChosenFile(QFileDialog& Dialog) {
    // A cancelled dialog returns before RememberFolder, so it does not change where the next one
    // starts.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = Dialog.selectedFiles().constFirst();
    RememberFolder(chosen);
    return chosen;
}

QString ChooseFile(TDocumentFileDialog Kind, QWidget* Parent, const QString& Suggested = {}) {
    const std::unique_ptr<QFileDialog> dialog = NewDocumentFileDialog(Kind, Parent);
    if (!Suggested.isEmpty()) dialog->selectFile(Suggested);
    return ChosenFile(*dialog);
}

// Whatever is neither Yes nor No counts as Cancel, so dismissing the box with Esc keeps the
// unsaved document open.
TSaveAnswer AskToSave(QWidget* Parent, const QString& Text) {
    const auto button = QMessageBox::question(
        Parent, QString(), Text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (button == QMessageBox::Yes) return TSaveAnswer::Yes;
    if (button == QMessageBox::No) return TSaveAnswer::No;
    return TSaveAnswer::Cancel;
}

// A question with buttons of its own; the first is the default, the last the one Esc gives.
int Ask(QWidget* Parent, const QString& Text,
        const QList<std::pair<QString, QMessageBox::ButtonRole>>& Buttons) {
    QMessageBox box(QMessageBox::Question, QStringLiteral(TALLYWICK_PRODUCT), Text,
                    QMessageBox::NoButton, Parent);
    // Kept in the order of Buttons, because the box arranges its buttons by role and platform; an
    // index here therefore says nothing about the position on screen.
    QList<QAbstractButton*> buttons;
    for (const auto& [caption, role] : Buttons) buttons << box.addButton(caption, role);
    // The cast holds because addButton with a caption creates a QPushButton. Buttons must not be
    // empty, or there is no first element to take.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.constFirst()));
    box.setEscapeButton(buttons.constLast());
    box.exec();
    // The index into Buttons, or -1 when the box closed without a clicked button.
    return int(buttons.indexOf(box.clickedButton()));
}

TRecoverAnswer AskToRecover(QWidget* Parent, const QString& Text) {
    const int answer = Ask(Parent, Text,
                           {{QStringLiteral("Recover"), QMessageBox::AcceptRole},
                            {QStringLiteral("Discard"), QMessageBox::DestructiveRole},
                            {QStringLiteral("Show later"), QMessageBox::RejectRole}});
    // These numbers follow the order of the list above, so reordering the buttons means changing
    // them too. Changes are discarded only on an explicit 1; anything unexpected postpones the
    // decision.
    return answer == 0   ? TRecoverAnswer::Recover
           : answer == 1 ? TRecoverAnswer::Discard
                         : TRecoverAnswer::Later;
}

TReloadAnswer AskToReload(QWidget* Parent, const QString& Text) {
    const int answer = Ask(Parent, Text,
                           {{QStringLiteral("Keep mine"), QMessageBox::RejectRole},
                            {QStringLiteral("Reload (lose my changes)"), QMessageBox::AcceptRole}});
    return answer == 1 ? TReloadAnswer::Reload : TReloadAnswer::KeepMine;
}
} // namespace

std::unique_ptr<QFileDialog> NewDocumentFileDialog(TDocumentFileDialog Kind, QWidget* Parent) {
    auto dialog = std::make_unique<QFileDialog>(Parent);
    dialog->setNameFilters(
        {QStringLiteral("Math File (*.tlw)"), QStringLiteral("All files (*.*)")});
    // Added to a name typed without a suffix: "sum" becomes "sum.tlw".
    dialog->setDefaultSuffix(QStringLiteral("tlw"));
    // Only Save differs; Open and Include get the same dialog.
    const bool save = Kind == TDocumentFileDialog::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving asks before overwriting, which is the dialog's default; opening needs a file.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDirectory(StartFolder());
    return dialog;
}

// Each member has to be set here: calling an empty std::function throws std::bad_function_call, so
// a question added to TDocumentDialogs needs its line below.
TDocumentDialogs StandardDocumentDialogs() {
    TDocumentDialogs dialogs;
    dialogs.AskToSave = AskToSave;
    dialogs.ChooseFileToOpen = [](QWidget* Parent) {
        return ChooseFile(TDocumentFileDialog::Open, Parent);
    };
    dialogs.ChooseFileToSave = [](QWidget* Parent, const QString& Suggested) {
        return ChooseFile(TDocumentFileDialog::Save, Parent, Suggested);
    };
    dialogs.ChooseFileToInclude = [](QWidget* Parent) {
        return ChooseFile(TDocumentFileDialog::Include, Parent);
    };
    // The dialog works on the caller's printer, so the choices made in it are there for the print
    // job that follows.
    dialogs.SetUpPrinter = [](QWidget* Parent, QPrinter& Printer) {
        return QPrintDialog(&Printer, Parent).exec() == QDialog::Accepted;
    };
    dialogs.ShowFileError = [](QWidget* Parent, const QString& Message) {
        QMessageBox::warning(Parent, QStringLiteral(TALLYWICK_PRODUCT), Message);
    };
    // The accepted layout is left in Printer, from which the caller reads the new margins.
    dialogs.SetUpPage = [](QWidget* Parent, QPrinter& Printer) {
        return QPageSetupDialog(&Printer, Parent).exec() == QDialog::Accepted;
    };
    dialogs.AskToRecover = AskToRecover;
    dialogs.AskToReload = AskToReload;
    return dialogs;
}
