#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::optional<TFailure> NotARegularFile(const QString& Path, const struct stat& Status) {
    if (S_ISREG(Status.st_mode)) return std::nullopt;
    if (S_ISDIR(Status.st_mode)) return TFailure{SystemReason(EISDIR)};
    return TFailure{QStringLiteral("%1 is not a regular file").arg(Path), true};
}

// Looked at before it is opened, since opening a device may start it; opened without waiting
// and looked at again, in case another file took the name in between.
TMayFail<std::unique_ptr<QFile>> OpenRegularFile(const QString& Path, QIODevice::OpenMode Mode) {
    const QByteArray name = QFile::encodeName(Path);
    struct stat status {};
    if (stat(name.constData(), &status) != 0) return TFailure{SystemReason(errno)};
    if (auto refused = NotARegularFile(Path, status)) return *refused;
    const int flags = (Mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    const int descriptor = open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return TFailure{SystemReason(errno)};
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor, Mode, QFileDevice::AutoCloseHandle)) {
        close(descriptor);
        return TFailure{file->errorString()};
    }
    if (fstat(descriptor, &status) != 0) return TFailure{SystemReason(errno)};
    if (auto refused = NotARegularFile(Path, status)) return *refused;
    return file;
}

QString SystemReason(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}
