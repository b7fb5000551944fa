/*
 * Fills in fonts and recolours widgets; a widget's palette can be changed only by editing a copy
 * and setting that back, as SetColor does.
 */
#include "widget_style.h"

#include <QWidget>

QFont PixelFont(const char* Family, int Pixels, bool Bold, QFont::StyleHint Hint) {
    QFont font(QString::fromLatin1(Family));
    font.setPixelSize(Pixels);
    font.setBold(Bold);
    font.setStyleHint(Hint);
    return font;
}

void SetColor(QWidget* Widget, QPalette::ColorRole Role, const QColor& Color) {
    QPalette palette = Widget->palette();
    palette.setColor(Role, Color);
    Widget->setPalette(palette);
}
