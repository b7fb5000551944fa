#include "paint_box.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button count too: a later drag is measured from them.
    setMouseTracking(true);
}

void TPaintBox::SetPicture(const QImage& Picture) {
    picture_ = Picture;
    fresh_ = true;
}

void TPaintBox::ShowPicture() {
    // An update requested from within paintEvent would paint again, run again, and never stop.
    if (fresh_ && !painting_) update();
}

void TPaintBox::Invalidate() {
    fresh_ = false;
    update();
}

void TPaintBox::paintEvent(QPaintEvent*) {
    if (!fresh_ && !painting_ && OnPaint) {
        // Cleared also when the handler throws, or the box would never run it again.
        struct ClearPainting {
            bool& Flag;
            ~ClearPainting() { Flag = false; }
        } clear{painting_};
        painting_ = true;
        OnPaint();
    }
    fresh_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, picture_);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint position = Event->position().toPoint();
    if (OnMouseMove) OnMouseMove(Event->buttons(), Event->modifiers(), position.x(), position.y());
}
