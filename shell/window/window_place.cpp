/*
 * Reads a window's place as one rectangle and puts such a rectangle back, first fitting it to the
 * free area of a single screen.
 */
#include "window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect WindowPlace(const QWidget& Window) {
    return QRect(Window.pos(), Window.size());
}

QRect FitOnScreen(const QRect& Place, const QRect& Available) {
    // Shrinking comes first, so neither upper bound below falls under its lower one, which
    // std::clamp requires. A width of 800 at x 1500 on a 1920 wide area moves to 1120.
    const QSize size = Place.size().boundedTo(Available.size());
    const int x =
        std::clamp(Place.x(), Available.x(), Available.x() + Available.width() - size.width());
    const int y =
        std::clamp(Place.y(), Available.y(), Available.y() + Available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void PlaceWindow(QWidget& Window, const QRect& Place) {
    const QScreen* screen = QGuiApplication::screenAt(Place.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect fitted = screen ? FitOnScreen(Place, screen->availableGeometry()) : Place;
    Window.move(fitted.topLeft());
    Window.resize(fitted.size());
}
