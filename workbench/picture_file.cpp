/*
 * Passes the encoded bytes to WriteFileBytes as a view, without copying.
 */
#include "picture_file.h"

#include "file_writer.h"

TMayFail<> WritePictureFile(const QByteArray& Bytes, const QString& FileName) {
    return WriteFileBytes(FileName, std::string_view(Bytes.constData(), size_t(Bytes.size())));
}
