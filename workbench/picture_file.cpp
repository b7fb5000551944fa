#include "picture_file.h"

#include <QByteArray>
#include <QSaveFile>

// Written beside the file and renamed over it.
TMayFail<> WritePictureFile(const QByteArray& Bytes, const QString& FileName) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) return TFailure{file.errorString()};
    if (file.write(Bytes) != Bytes.size() || !file.commit()) return TFailure{file.errorString()};
    return {};
}
