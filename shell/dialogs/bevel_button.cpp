/*
 * Shows a caption in a frame and calls OnClick when the mouse is released or the caption's
 * mnemonic is typed. Both ways go through Click, which does nothing while no handler is set.
 */
#include "bevel_button.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStyle>

TBevelButton::TBevelButton(const QString& Caption, QWidget* Parent)
    : QFrame(Parent), caption_(Caption) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto* mnemonic = new QShortcut(QKeySequence::mnemonic(Caption), this);
    connect(mnemonic, &QShortcut::activated, this, [this] { Click(); });
}

void TBevelButton::Click() {
    if (OnClick) OnClick();
}

void TBevelButton::mousePressEvent(QMouseEvent*) {
    setFrameShadow(QFrame::Sunken);
}

void TBevelButton::mouseReleaseEvent(QMouseEvent*) {
    setFrameShadow(QFrame::Raised);
    Click();
}

void TBevelButton::paintEvent(QPaintEvent* Event) {
    // The frame is painted first, and the caption then goes inside contentsRect, clear of the
    // border.
    QFrame::paintEvent(Event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption_, QPalette::WindowText);
}
