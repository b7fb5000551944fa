#include "paint_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// The frame that shows the focus, in the pane's pixels, drawn over the picture's edge.
constexpr int FocusFrameWidth = 2;
} // namespace

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button count too: a later drag is measured from them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TPaintBox::SetPicture(const QImage& Picture) {
    picture_ = Picture;
    update();
}

bool TPaintBox::event(QEvent* Event) {
    if (Event->type() == QEvent::ScreenChangeInternal && OnScreenChange) OnScreenChange();
    return QWidget::event(Event);
}

// A paint shows what is there; a new picture comes only from a change that asked for it.
void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, picture_);
    if (!hasFocus()) return;
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), FocusFrameWidth,
                        Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const int inset = FocusFrameWidth / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset, -inset));
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint position = Event->position().toPoint();
    if (OnMouseMove) OnMouseMove(Event->buttons(), Event->modifiers(), position.x(), position.y());
}

void TPaintBox::leaveEvent(QEvent* Event) {
    if (OnLeave) OnLeave();
    QWidget::leaveEvent(Event);
}

void TPaintBox::wheelEvent(QWheelEvent* Event) {
    wheelRest_ += Event->angleDelta().y();
    const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    const QPoint position = Event->position().toPoint();
    if (steps != 0 && OnWheel) OnWheel(position.x(), position.y(), steps);
    Event->accept();
}

void TPaintBox::keyPressEvent(QKeyEvent* Event) {
    if (OnKey && OnKey(Event->key(), Event->modifiers())) return Event->accept();
    QWidget::keyPressEvent(Event);
}

void TPaintBox::focusInEvent(QFocusEvent* Event) {
    update();
    QWidget::focusInEvent(Event);
}

void TPaintBox::focusOutEvent(QFocusEvent* Event) {
    update();
    QWidget::focusOutEvent(Event);
}
