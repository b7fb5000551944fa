#include "graph_dialogs.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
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

// The suffix that a name filter's pattern gives, a bitmap's for all files.
QString SuffixOf(const QString& Filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)\\)"));
    const QString suffix = pattern.match(Filter).captured(1);
    return suffix.isEmpty() ? QStringLiteral("bmp") : suffix;
}

QString ChoosePictureFile(QWidget* Parent) {
    const std::unique_ptr<QFileDialog> dialog = NewPictureFileDialog(Parent);
    if (dialog->exec() != QDialog::Accepted) return QString();
    return dialog->selectedFiles().value(0);
}

bool PreviewPrint(QWidget* Parent, QPrinter& Printer,
                  const std::function<void(QPrinter& Printer)>& Paint) {
    QPrintPreviewDialog preview(&Printer, Parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* Pages) { Paint(*Pages); });
    return preview.exec() == QDialog::Accepted;
}
} // namespace

std::unique_ptr<QFileDialog> NewPictureFileDialog(QWidget* Parent) {
    auto dialog = std::make_unique<QFileDialog>(Parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("bmp"));
    dialog->setNameFilters(NameFilters(QStringLiteral(
        "Windows Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|"
        "PDF document (*.pdf)|*.pdf|All files (*.*)|*.*")));
    // A name without a suffix gets the chosen type's, and the suffix decides the format.
    QFileDialog* chooser = dialog.get();
    QObject::connect(
        chooser, &QFileDialog::filterSelected, chooser,
        [chooser](const QString& Filter) { chooser->setDefaultSuffix(SuffixOf(Filter)); });
    dialog->setSizeGripEnabled(true);
    return dialog;
}

TGraphDialogs StandardGraphDialogs() {
    return {ChoosePictureFile, PreviewPrint};
}
