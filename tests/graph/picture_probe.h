// Reading pixels of a picture in tests.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>

/// The bounding box of the pixels of Color inside Region; a null rectangle when there are none.
inline QRect InkBounds(const QImage& Picture, QRgb Color, QRect Region) {
    QRect bounds;
    Region = Region.intersected(Picture.rect());
    for (int y = Region.top(); y <= Region.bottom(); ++y) {
        for (int x = Region.left(); x <= Region.right(); ++x) {
            if (Picture.pixel(x, y) == Color) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline QRect InkBounds(const QImage& Picture, QRgb Color) {
    return InkBounds(Picture, Color, Picture.rect());
}

inline int CountPixels(const QImage& Picture, QRgb Color, QRect Region) {
    int count = 0;
    Region = Region.intersected(Picture.rect());
    for (int y = Region.top(); y <= Region.bottom(); ++y) {
        for (int x = Region.left(); x <= Region.right(); ++x) count += Picture.pixel(x, y) == Color;
    }
    return count;
}

inline int CountPixels(const QImage& Picture, QRgb Color) {
    return CountPixels(Picture, Color, Picture.rect());
}

/// A white RGB32 picture.
inline QImage WhitePicture(int Width, int Height) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Grey = 0xFFC0C0C0;
