/*
 * Turns an outer size into the client size that resize() takes.
 */
#include "outer_size.h"

#include <QWidget>

void FitOuterSize(QWidget* Window, QSize Outer) {
    const QSize frame = Window->frameGeometry().size() - Window->size();
    Window->resize(Outer - frame);
}
