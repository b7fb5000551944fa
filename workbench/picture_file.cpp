#include "picture_file.h"

#include "file_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace {
const char* PictureFormat(const QString& FileName) {
    return QFileInfo(FileName).suffix().compare("png", Qt::CaseInsensitive) == 0 ? "PNG" : "BMP";
}
} // namespace

TMayFail<QByteArray> EncodePicture(const QImage& Picture, const QString& FileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Picture.save(&buffer, PictureFormat(FileName)))
        return TFailure{QStringLiteral("The picture cannot be encoded")};
    return bytes;
}

TMayFail<> WritePicture(const QImage& Picture, const QString& FileName) {
    const TMayFail<QByteArray> bytes = EncodePicture(Picture, FileName);
    if (!bytes) return bytes.Failure();
    return WriteFileBytes(FileName,
                          std::string_view((*bytes).constData(), size_t((*bytes).size())));
}
