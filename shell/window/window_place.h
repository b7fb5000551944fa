// Where a top-level window stands and how large it is, as it is stored between starts and put
// back on whatever screen is there then.
#pragma once

#include <QRect>

class QWidget;

/// The frame's top left corner and the client area's size: what move() and resize() take.
QRect WindowPlace(const QWidget& Window);
/// Place moved, and shrunk where it is larger, so that it lies within Available.
QRect FitOnScreen(const QRect& Place, const QRect& Available);
/// Moves and sizes Window to Place, fitted to the screen that holds Place's middle, or to the
/// primary screen when none does.
void PlaceWindow(QWidget& Window, const QRect& Place);
