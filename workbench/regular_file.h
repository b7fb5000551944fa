// Files whose bytes a user's document or picture is: only regular files. A device, a FIFO or a
// socket is refused by its name before it is opened, and never waited for.
#pragma once

#include "may_fail.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <sys/stat.h>

/// Why the file that Status describes holds no bytes to read or write, the file named Path as the
/// user named it; nothing for a regular file.
std::optional<TFailure> NotARegularFile(const QString& Path, const struct stat& Status);
/// The regular file at Path, opened with Mode, or why not; a symbolic link is followed.
TMayFail<std::unique_ptr<QFile>> OpenRegularFile(const QString& Path, QIODevice::OpenMode Mode);
/// The system's words for an error number.
QString SystemReason(int Error);
