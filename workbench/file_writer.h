// Writing bytes to a path that the user named: documents and pictures. What is there stays what
// it was: a file keeps its permissions, owner, group and hard links, a symbolic link keeps
// pointing where it did, and what is not a regular file is never replaced by one.
#pragma once

#include "may_fail.h"

#include <QString>

#include <string_view>

/// Writes Bytes to the file at Path, or says why it cannot. A regular file is replaced whole and
/// at once, with its permissions and, where the process may set them, its owner and group; one
/// with other hard links is written in place, so that every name reads the new bytes; a
/// symbolic link's target is written by these rules. A device, a FIFO or a socket is refused,
/// never opened. A missing file is created. A write that fails leaves the file as it was.
TMayFail<> WriteFileBytes(const QString& Path, std::string_view Bytes);
