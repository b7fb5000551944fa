// The dialogs that the graph commands ask, replaceable so that tests can answer them.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;

struct TGraphDialogs {
    /// The file to write the picture to; empty when the user cancels.
    std::function<QString(QWidget* Parent)> ChoosePictureFile;
    /// Shows the pages that Paint draws on Printer and, when the user asks, prints them there;
    /// whether they were printed.
    std::function<bool(QWidget* Parent, QPrinter& Printer,
                       const std::function<void(QPrinter& Printer)>& Paint)>
        PreviewPrint;
};

/// The dialogs a user answers.
TGraphDialogs StandardGraphDialogs();

/// The save dialog of the picture, set up but not shown: a Windows bitmap by default, PNG, SVG
/// or PDF when chosen, confirming an overwrite.
std::unique_ptr<QFileDialog> NewPictureFileDialog(QWidget* Parent);
