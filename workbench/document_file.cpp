/*
 * Gathers a source's bytes in one loop that grows a string chunk by chunk; the file reader only
 * opens the file and supplies the two callbacks.
 */
#include "document_file.h"

#include "regular_file.h"

#include <algorithm>

const char* const DocumentTooLarge = "larger than 64 MB";

TMayFail<std::string>
ReadDocumentBytes(const std::function<int64_t(char* Buffer, int64_t Size)>& ReadSome,
                  const std::function<QString()>& Why) {
    constexpr int64_t Chunk = int64_t(1) << 20;
    std::string bytes;
    for (;;) {
        const size_t used = bytes.size();
        bytes.resize(used + size_t(Chunk));
        const int64_t got = ReadSome(bytes.data() + used, Chunk);
        // Cuts off the unfilled part of the chunk; the clamp keeps an error's -1 from becoming a
        // huge size_t.
        bytes.resize(used + size_t(std::max<int64_t>(got, 0)));
        if (got < 0) return TFailure{Why()};
        // Exactly 64 MB still passes, and the next read must then give 0.
        if (int64_t(bytes.size()) > MaxDocumentBytes)
            return TFailure{QString::fromUtf8(DocumentTooLarge)};
        if (got == 0) return bytes;
    }
}

TMayFail<std::string> ReadDocumentFile(const QString& Path) {
    const TMayFail<std::unique_ptr<QFile>> opened = OpenRegularFile(Path, QIODevice::ReadOnly);
    if (!opened) return opened.Failure();
    QFile& file = **opened;
    return ReadDocumentBytes([&](char* buffer, int64_t size) { return file.read(buffer, size); },
                             [&] { return file.errorString(); });
}
