// Writing the graph's picture to a file.
#pragma once

#include "may_fail.h"

#include <QString>

class QImage;

/// Writes Picture to FileName: PNG when the name ends in ".png", else a Windows bitmap. A failed
/// write leaves an existing file as it was.
TMayFail<> WritePicture(const QImage& Picture, const QString& FileName);
