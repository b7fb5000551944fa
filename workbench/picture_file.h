// Writing the graph's picture to a file, for the window's "Save picture" and the batch mode.
#pragma once

#include <QImage>
#include <QString>

/// Writes Picture to FileName in Format ("BMP", "PNG"; by the file name's extension when
/// null). Returns why it failed, as the system says it, or an empty string. The picture goes to
/// a temporary file beside FileName that replaces it once complete: a failure leaves the old
/// file as it was.
QString WritePicture(const QImage& Picture, const QString& FileName, const char* Format = nullptr);
