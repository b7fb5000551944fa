// Reading a document or a library whole, within the size that the workbench takes: a larger
// file, or a device without end, is refused once that size is passed, never read whole.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

/// The largest document or library, in bytes.
constexpr int64_t MaxDocumentBytes = int64_t(64) << 20;
/// Why a larger one is refused.
extern const char* const DocumentTooLarge; // "larger than 64 MB"

enum class TReadEnd { Complete, Failed, TooLarge };

/// Reads into Bytes what ReadSome gives (up to Size bytes into Buffer each call; 0 at the end,
/// -1 on an error, which the caller can then explain) until the end or MaxDocumentBytes.
TReadEnd ReadDocumentBytes(const std::function<int64_t(char* Buffer, int64_t Size)>& ReadSome,
                           std::string& Bytes);
/// Reads the file at Path into Bytes, or says in Reason why it cannot.
bool ReadDocumentFile(const QString& Path, std::string& Bytes, QString& Reason);
