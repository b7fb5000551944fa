// One-pixel lines written straight into an RGB32 picture.
#pragma once

#include "graph_view.h"

#include <QImage>

/// Paints the line from From towards To: every pixel from From up to, but not including, To.
/// Only the part inside Image is written, and it is exactly what the unclipped line would paint,
/// whatever the magnitude of the end points. Image must be Format_RGB32.
void DrawLineWithoutEnd(QImage& Image, TPixel From, TPixel To, QRgb Color);
