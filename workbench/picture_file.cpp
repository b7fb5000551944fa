#include "picture_file.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

// Unbuffered, so that every write that falls short is seen at once, not lost in the flush on
// commit.
QString WritePicture(const QImage& Picture, const QString& FileName, const char* Format) {
    const QByteArray format =
        Format ? QByteArray(Format) : QFileInfo(FileName).suffix().toLower().toLatin1();
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    QImageWriter writer(&file, format);
    if (!writer.write(Picture)) {
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return QString();
}
