// Writing the graph's picture to a file.
#pragma once

#include "may_fail.h"

#include <QByteArray>
#include <QString>

/// Writes Bytes, a picture encoded for its format, to FileName, as every file we write is
/// written. A failed write leaves an existing file as it was.
TMayFail<> WritePictureFile(const QByteArray& Bytes, const QString& FileName);
