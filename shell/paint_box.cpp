#include "paint_box.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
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
        painting_ = true;
        OnPaint();
        painting_ = false;
    }
    fresh_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(0, 0, picture_);
}
