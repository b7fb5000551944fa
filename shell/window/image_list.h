// The icons of the actions and tab sheets, by their image index.
#pragma once

#include <QIcon>

/// The image of an index; a null icon for an index that has none.
QIcon ImageListIcon(int Index);
/// The glyph of the calculate button.
QIcon CalculateGlyph();

/// Image indices that other parts of the window switch between.
enum TImageIndex {
    ImageMaximize = 60,
    ImageRestore = 61,
    ImageStop = 62,
    ImageGraph = 63,
    ImageSliders = 64
};
