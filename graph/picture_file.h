// Writing the graph's picture to a file.
#pragma once

#include <QString>

class QImage;

/// Writes Picture to FileName: PNG when the name ends in ".png", else a Windows bitmap. Returns
/// why it could not, or an empty text; a failed write leaves an existing file as it was.
QString WritePicture(const QImage& Picture, const QString& FileName);
