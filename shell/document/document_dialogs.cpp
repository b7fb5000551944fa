/*
 * Supplies the real dialogs behind the function objects that the document commands call.
 * StandardDocumentDialogs fills in each object; the three file choosers share ChooseFile, which
 * gets a configured dialog from NewDocumentFileDialog, shows it and reduces the outcome to one
 * path. Each call blocks until the user is done, and a cancelled question comes back as an empty
 * string, false or TSaveAnswer::Cancel.
 */
#include "document_dialogs.h"

#include "version.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// A chosen file, or empty when the dialog was cancelled.
QString ChosenFile(QFileDialog& Dialog) {
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().constFirst();
}

QString ChooseFile(TDocumentFileDialog Kind, QWidget* Parent, const QString& Suggested = {}) {
    // Owned here although it has a parent: the dialog is destroyed on return and takes itself off
    // the parent's children, so it is not deleted twice.
    const std::unique_ptr<QFileDialog> dialog = NewDocumentFileDialog(Kind, Parent);
    if (!Suggested.isEmpty()) dialog->selectFile(Suggested);
    return ChosenFile(*dialog);
}

TSaveAnswer AskToSave(QWidget* Parent, const QString& Text) {
    const auto button = QMessageBox::question(
        Parent, QString(), Text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (button == QMessageBox::Yes) return TSaveAnswer::Yes;
    if (button == QMessageBox::No) return TSaveAnswer::No;
    // Escape or closing the box lands here too, so only a pressed No gives up the changes.
    return TSaveAnswer::Cancel;
}
} // namespace

std::unique_ptr<QFileDialog> NewDocumentFileDialog(TDocumentFileDialog Kind, QWidget* Parent) {
    auto dialog = std::make_unique<QFileDialog>(Parent);
    dialog->setNameFilters(
        {QStringLiteral("Math File (*.tlw)"), QStringLiteral("All files (*.*)")});
    // A name typed without a suffix gets this one: "wave" becomes "wave.tlw", while "wave.txt"
    // stays.
    dialog->setDefaultSuffix(QStringLiteral("tlw"));
    // Include counts as opening: it also reads a file that must exist.
    const bool save = Kind == TDocumentFileDialog::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving asks before overwriting, which is the dialog's default; opening needs a file.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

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
    dialogs.SetUpPrinter = [](QWidget* Parent, QPrinter& Printer) {
        return QPrintDialog(&Printer, Parent).exec() == QDialog::Accepted;
    };
    dialogs.ShowFileError = [](QWidget* Parent, const QString& Message) {
        QMessageBox::warning(Parent, QStringLiteral(TALLYWICK_PRODUCT), Message);
    };
    dialogs.SetUpPage = [](QWidget* Parent, QPrinter& Printer) {
        return QPageSetupDialog(&Printer, Parent).exec() == QDialog::Accepted;
    };
    return dialogs;
}
