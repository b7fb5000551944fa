#include "document_file.h"

#include <QFile>

#include <algorithm>

const char* const DocumentTooLarge = "larger than 64 MB";

TReadEnd ReadDocumentBytes(const std::function<int64_t(char* Buffer, int64_t Size)>& ReadSome,
                           std::string& Bytes) {
    constexpr int64_t Chunk = int64_t(1) << 20;
    Bytes.clear();
    for (;;) {
        const size_t used = Bytes.size();
        Bytes.resize(used + size_t(Chunk));
        const int64_t got = ReadSome(Bytes.data() + used, Chunk);
        Bytes.resize(used + size_t(std::max<int64_t>(got, 0)));
        if (got < 0) return TReadEnd::Failed;
        if (int64_t(Bytes.size()) > MaxDocumentBytes) return TReadEnd::TooLarge;
        if (got == 0) return TReadEnd::Complete;
    }
}

bool ReadDocumentFile(const QString& Path, std::string& Bytes, QString& Reason) {
    QFile file(Path);
    TReadEnd end = TReadEnd::Failed;
    if (file.open(QIODevice::ReadOnly))
        end = ReadDocumentBytes([&](char* buffer, int64_t size) { return file.read(buffer, size); },
                                Bytes);
    if (end == TReadEnd::Complete) return true;
    Reason = end == TReadEnd::TooLarge ? QString::fromUtf8(DocumentTooLarge) : file.errorString();
    return false;
}
