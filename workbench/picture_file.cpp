#include "picture_file.h"

#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {
const char* PictureFormat(const QString& FileName) {
    return QFileInfo(FileName).suffix().compare("png", Qt::CaseInsensitive) == 0 ? "PNG" : "BMP";
}
} // namespace

// Written beside the file and renamed over it. Unbuffered, so that a write that falls short
// fails the encoding instead of going unnoticed while the buffer is flushed on commit.
TMayFail<> WritePicture(const QImage& Picture, const QString& FileName) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return TFailure{file.errorString()};
    if (!Picture.save(&file, PictureFormat(FileName)))
        return TFailure{file.error() != QFileDevice::NoError
                            ? file.errorString()
                            : QStringLiteral("The picture cannot be encoded")};
    if (!file.commit()) return TFailure{file.errorString()};
    return {};
}
