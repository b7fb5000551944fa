/*
 * Stacks the bands that are not hidden in rows; adding, showing, hiding and resizing all lead to
 * ArrangeBands, whose positions the painted grips follow.
 */
#include "control_bar.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TControlBar::TControlBar(QWidget* Parent) : QWidget(Parent) {
    setFixedHeight(0);
}

void TControlBar::AddBand(QWidget* Band) {
    Band->setParent(this);
    bands_.append(Band);
    // A band shown or hidden opens or closes its row.
    Band->installEventFilter(this);
    ArrangeBands();
}

void TControlBar::ArrangeBands() {
    int row = 0;
    for (QWidget* band : bands_) {
        if (band->isHidden()) continue;
        // A band 24 high in the second row gets y = 30 + 3 = 33.
        band->move(GripWidth, row * RowSize + (RowSize - band->height()) / 2);
        ++row;
    }
    // A changed height can bring a resizeEvent and another pass, which ends at the same height.
    setFixedHeight(row * RowSize);
    update();
}

void TControlBar::resizeEvent(QResizeEvent*) {
    if (OnResize) OnResize();
    ArrangeBands();
}

void TControlBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption grip;
    grip.initFrom(this);
    grip.state |= QStyle::State_Horizontal;
    for (QWidget* band : bands_) {
        if (band->isHidden()) continue;
        grip.rect = QRect(2, band->y(), GripWidth - 4, band->height());
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &grip, &painter, this);
    }
}

bool TControlBar::eventFilter(QObject* Watched, QEvent* Event) {
    // These events come even while the bar itself is hidden, as isHidden also ignores the parent.
    if (Event->type() == QEvent::ShowToParent || Event->type() == QEvent::HideToParent)
        ArrangeBands();
    return QWidget::eventFilter(Watched, Event);
}
