// The print window of the graph: a preview of the picture, with OK to print it and Cancel.
#pragma once

#include <QDialog>

class QFrame;
class QImage;
class QPrinter;
class QPushButton;

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* Parent = nullptr);

    QFrame* Panel1;
    /// The preview: the picture fitted into the panel.
    QWidget* PaintBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    /// The picture to preview: the main window's own, not a copy, so it must outlive the
    /// showing.
    void SetPicture(const QImage* Picture);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void FormCreate();
    void PaintBox1Paint();

    const QImage* picture_ = nullptr;
};

/// Prints Picture on one page of Printer, as large as fits, keeping its proportions. False when
/// the printer cannot be started.
bool PrintPicture(QPrinter& Printer, const QImage& Picture);
