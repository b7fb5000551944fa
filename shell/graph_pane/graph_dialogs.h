// The dialogs that the graph commands ask, replaceable so that tests can answer them.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;
class TPrintForm;

struct TGraphDialogs {
    /// The file to write the picture to; empty when the user cancels.
    std::function<QString(QWidget* Parent)> ChoosePictureFile;
    /// The printer-setup dialog on Printer; true when the user accepts it.
    std::function<bool(QWidget* Parent, QPrinter& Printer)> SetUpPrinter;
    /// Shows the print window modally and gives its result.
    std::function<int(TPrintForm& Form)> ShowPrintForm;
};

/// The dialogs a user answers.
TGraphDialogs StandardGraphDialogs();

/// The save dialog of the picture, set up but not shown: a Windows bitmap by default, PNG when
/// chosen, confirming an overwrite.
std::unique_ptr<QFileDialog> NewPictureFileDialog(QWidget* Parent);
