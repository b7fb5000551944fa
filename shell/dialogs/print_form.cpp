/*
 * Previews a picture in a dialog and, independently of the dialog, prints one. Both ways go
 * through FittedRect, so preview and page keep the same proportions. PaintBox1 is a plain widget:
 * the dialog filters its events and does the painting for it. The buttons only accept or reject,
 * so printing after OK is the caller's step.
 */
#include "print_form.h"

#include "outer_size.h"
#include "widget_style.h"

#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window's size including its frame.
constexpr QSize OuterSize(544, 375);

QPushButton* NewButton(const char* Caption, QRect Geometry, QWidget* Parent) {
    auto* button = new QPushButton(QString::fromLatin1(Caption), Parent);
    button->setGeometry(Geometry);
    return button;
}

// The largest rectangle of Picture's proportions that fits Area, centred in it.
QRect FittedRect(QSize Picture, QRect Area) {
    // A 400 by 200 picture in a 200 by 300 area becomes 200 by 100, then moves to the middle of
    // the height.
    QRect fitted(QPoint(), Picture.scaled(Area.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(Area.center());
    return fitted;
}
} // namespace

TPrintForm::TPrintForm(QWidget* Parent) : QDialog(Parent) {
    FormCreate();
}

void TPrintForm::FormCreate() {
    setWindowTitle(QStringLiteral("Print Graph"));
    setFont(PixelFont("MS Sans Serif", 11));
    FitOuterSize(this, OuterSize);
    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 16, 225, 321);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    PaintBox1 = new QWidget(Panel1);
    auto* fill = new QVBoxLayout(Panel1);
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(PaintBox1);
    PaintBox1->installEventFilter(this);
    BitBtn1 = NewButton("OK", QRect(424, 272, 105, 25), this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Escape rejects the dialog, as the cancel button does.
    BitBtn2 = NewButton("Cancel", QRect(424, 304, 105, 25), this);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintForm::showEvent(QShowEvent* Event) {
    // Fitted again although FormCreate did so, since a window not yet shown may not know the size
    // of its frame.
    FitOuterSize(this, OuterSize);
    QDialog::showEvent(Event);
}

void TPrintForm::SetPicture(const QImage* Picture) {
    picture_ = Picture;
    // This only queues a repaint; the picture is read later, when the paint event arrives.
    PaintBox1->update();
}

bool TPrintForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == PaintBox1 && Event->type() == QEvent::Paint) {
        PaintBox1Paint();
        // True stops the event here, so the widget's own handler does not run after the painting.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TPrintForm::PaintBox1Paint() {
    QPainter painter(PaintBox1);
    // The background comes before the test for a picture, so that the box is cleared even when
    // there is none.
    painter.fillRect(PaintBox1->rect(), palette().window());
    if (!picture_ || picture_->isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FittedRect(picture_->size(), PaintBox1->rect()), *picture_);
}

bool PrintPicture(QPrinter& Printer, const QImage& Picture) {
    QPainter painter;
    if (!painter.begin(&Printer)) return false;
    painter.drawImage(FittedRect(Picture.size(), painter.viewport()), Picture);
    return painter.end();
}
