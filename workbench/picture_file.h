// Writing the graph's picture to a file.
#pragma once

#include "may_fail.h"

#include <QByteArray>
#include <QString>

class QImage;

/// The bytes of Picture as the file FileName holds it: PNG when the name ends in ".png", else a
/// Windows bitmap.
TMayFail<QByteArray> EncodePicture(const QImage& Picture, const QString& FileName);
/// Writes Picture to FileName, encoded as EncodePicture does, as every file we write is written.
/// A failed write leaves an existing file as it was.
TMayFail<> WritePicture(const QImage& Picture, const QString& FileName);
