// Fonts sized in pixels and palette colours, as the window and its dialogs set them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

/// A font of Family, Pixels high whatever the screen's dots per inch: the layouts are in pixels.
QFont PixelFont(const char* Family, int Pixels, bool Bold = false,
                QFont::StyleHint Hint = QFont::AnyStyle);

/// Sets one colour of Widget's palette, keeping the others.
void SetColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color);
