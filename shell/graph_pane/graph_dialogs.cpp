#include "graph_dialogs.h"

#include "print_form.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QStringList>

namespace {
// A filter of description and pattern pairs, all separated by "|", as the toolkit's filter
// list. The descriptions name their patterns already, which is where the toolkit reads them.
QStringList NameFilters(const QString& Filter) {
    const QStringList parts = Filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    return filters;
}

QString ChoosePictureFile(QWidget* Parent) {
    const std::unique_ptr<QFileDialog> dialog = NewPictureFileDialog(Parent);
    if (dialog->exec() != QDialog::Accepted) return QString();
    return dialog->selectedFiles().value(0);
}

bool SetUpPrinter(QWidget* Parent, QPrinter& Printer) {
    QPrintDialog dialog(&Printer, Parent);
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

std::unique_ptr<QFileDialog> NewPictureFileDialog(QWidget* Parent) {
    auto dialog = std::make_unique<QFileDialog>(Parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("bmp"));
    dialog->setNameFilters(NameFilters(QStringLiteral(
        "Windows Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|All files (*.*)|*.*")));
    // A name without a suffix gets the chosen type's, and the suffix decides the format.
    QFileDialog* chooser = dialog.get();
    QObject::connect(chooser, &QFileDialog::filterSelected, chooser, [chooser](const QString& F) {
        chooser->setDefaultSuffix(F.contains(QStringLiteral("*.png")) ? QStringLiteral("png")
                                                                      : QStringLiteral("bmp"));
    });
    dialog->setSizeGripEnabled(true);
    return dialog;
}

TGraphDialogs StandardGraphDialogs() {
    return {ChoosePictureFile, SetUpPrinter, [](TPrintForm& Form) { return Form.exec(); }};
}
