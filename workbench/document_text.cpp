#include "document_text.h"

#include <algorithm>

namespace {
// The bytes with every line end (CR LF, LF or CR) written as "\r\n", copied a line at a time:
// no list of lines, which for a file of line breaks alone would take many times its size.
std::string WithCrLf(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        text.append(bytes.substr(start, end - start));
        if (end == bytes.size()) break;
        text += "\r\n";
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return text;
}

bool EndsWithLineBreak(std::string_view text) {
    return text.ends_with("\r\n");
}
} // namespace

std::string EditorTextFromFile(std::string_view Bytes) {
    std::string text = WithCrLf(Bytes);
    if (EndsWithLineBreak(text)) text.resize(text.size() - 2);
    return text;
}

std::string StdLibTextFromFile(std::string_view Bytes) {
    std::string text = WithCrLf(Bytes);
    if (!text.empty() && !EndsWithLineBreak(text)) text += "\r\n";
    return text;
}

TLineEnds LineEndsOf(std::string_view Bytes) {
    const size_t first = Bytes.find_first_of("\r\n");
    if (first == std::string_view::npos) return {"\r\n", Bytes.empty()};
    const std::string_view lineBreak =
        Bytes.substr(first, 2) == "\r\n" ? "\r\n" : Bytes.substr(first, 1);
    return {std::string(lineBreak), Bytes.back() == '\r' || Bytes.back() == '\n'};
}
