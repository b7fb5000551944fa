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
    update();
}

// A paint shows what is there; a new picture comes only from a change that asked for it.
void TPaintBox::paintEvent(QPaintEvent*) {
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
