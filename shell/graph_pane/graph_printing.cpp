/*
 * Scales a vector picture to the printer's page and paints it there within one painter session,
 * reporting whether that session started and ended.
 */
#include "graph_printing.h"

#include "vector_picture.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

bool PrintVectorPicture(QPrinter& Printer, const TVectorPicture& Picture) {
    QPainter painter;
    if (!painter.begin(&Printer)) return false;
    const QRect page = painter.viewport();
    // The smaller ratio fits both ways: 400 by 200 on 800 by 600 gives 2, not 3.
    const double scale = std::min(double(page.width()) / Picture.Size.width(),
                                  double(page.height()) / Picture.Size.height());
    painter.scale(scale, scale);
    PaintVectorPicture(painter, Picture);
    return painter.end();
}
