#include "paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button count too: a later drag is measured from them.
    setMouseTracking(true);
}

void TPaintBox::SetPicture(const QImage& Picture) {
    picture_ = Picture;
    fresh_ = true;
    update();
}

// The paint that shows a picture just handed over asks for no repaint, or every picture would
// ask for the next.
void TPaintBox::paintEvent(QPaintEvent*) {
    if (!fresh_ && OnPaint) OnPaint();
    fresh_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, picture_);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint position = Event->position().toPoint();
    if (OnMouseMove) OnMouseMove(Event->buttons(), Event->modifiers(), position.x(), position.y());
}

void TPaintBox::wheelEvent(QWheelEvent* Event) {
    wheelRest_ += Event->angleDelta().y();
    const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    const QPoint position = Event->position().toPoint();
    if (steps != 0 && OnWheel) OnWheel(position.x(), position.y(), steps);
    Event->accept();
}
