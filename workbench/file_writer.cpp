#include "file_writer.h"

#include "regular_file.h"

#include <QSaveFile>

#include <cerrno>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every byte or an error: a short write is tried again, which then reports why it fell short.
bool WriteAll(QFileDevice& File, std::string_view Bytes) {
    for (size_t done = 0; done < Bytes.size();) {
        const qint64 written = File.write(Bytes.data() + done, qint64(Bytes.size() - done));
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}

// A user may give a file a group of theirs but not another owner: what may not be kept is left.
// Changing the owner clears the set-user-ID bits, so the mode is set after it.
void KeepOwnerAndMode(int Descriptor, const struct stat& Old) {
    if (fchown(Descriptor, Old.st_uid, Old.st_gid) != 0)
        (void)fchown(Descriptor, uid_t(-1), Old.st_gid);
    (void)fchmod(Descriptor, Old.st_mode & 07777);
}

// Written beside the file and renamed over it, so a failure leaves the old file whole; the saved
// file follows a symbolic link to its target. Unbuffered, since a short write while flushing the
// buffer on commit goes unnoticed.
TMayFail<> Replace(const QString& Path, std::string_view Bytes, const struct stat* Old) {
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return TFailure{file.errorString()};
    if (Old) KeepOwnerAndMode(file.handle(), *Old);
    if (!WriteAll(file, Bytes) || !file.commit()) return TFailure{file.errorString()};
    return {};
}

bool ReadAll(QFile& File, std::string& Bytes) {
    char buffer[1 << 16];
    for (qint64 got; (got = File.read(buffer, sizeof buffer)) != 0;) {
        if (got < 0) return false;
        Bytes.append(buffer, size_t(got));
    }
    return true;
}

// Why Bytes could not replace the file's bytes, or nothing once they are on the disk.
std::optional<QString> Overwrite(QFile& File, std::string_view Bytes) {
    if (!File.seek(0) || !WriteAll(File, Bytes) || !File.resize(qint64(Bytes.size())))
        return File.errorString();
    if (fdatasync(File.handle()) != 0) return SystemReason(errno);
    return std::nullopt;
}

// Written over the old bytes, so that every hard link reads the new ones. Since that cannot be
// done at once, a write that fails puts the old bytes back.
TMayFail<> WriteInPlace(const QString& Path, std::string_view Bytes) {
    const TMayFail<std::unique_ptr<QFile>> opened =
        OpenRegularFile(Path, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!opened) return opened.Failure();
    QFile& file = **opened;
    std::string old;
    if (!ReadAll(file, old)) return TFailure{file.errorString()};
    const std::optional<QString> failed = Overwrite(file, Bytes);
    if (!failed) return {};
    (void)Overwrite(file, old);
    return TFailure{*failed};
}
} // namespace

TMayFail<> WriteFileBytes(const QString& Path, std::string_view Bytes) {
    struct stat old {};
    if (stat(QFile::encodeName(Path).constData(), &old) != 0) {
        if (errno != ENOENT) return TFailure{SystemReason(errno)};
        return Replace(Path, Bytes, nullptr);
    }
    if (auto refused = NotARegularFile(Path, old)) return *refused;
    if (old.st_nlink > 1) return WriteInPlace(Path, Bytes);
    return Replace(Path, Bytes, &old);
}
