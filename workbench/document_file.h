// Reading a document or a library whole, within the size that the workbench takes: a larger
// file, or standard input without end, is refused once that size is passed, never read whole.
#pragma once

#include "may_fail.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

/// The largest document or library, in bytes.
constexpr int64_t MaxDocumentBytes = int64_t(64) << 20;
/// Why a larger one is refused.
extern const char* const DocumentTooLarge; // "larger than 64 MB"

/// Reads what ReadSome gives (up to Size bytes into Buffer each call; 0 at the end, -1 on an
/// error, which Why then explains) until the end or MaxDocumentBytes.
TMayFail<std::string>
ReadDocumentBytes(const std::function<int64_t(char* Buffer, int64_t Size)>& ReadSome,
                  const std::function<QString()>& Why);
/// The bytes of the regular file at Path, or why it cannot be read: what is not a regular file
/// is refused without waiting for it.
TMayFail<std::string> ReadDocumentFile(const QString& Path);
