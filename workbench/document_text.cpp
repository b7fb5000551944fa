#include "document_text.h"

#include <vector>

namespace {
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

std::string Join(const std::vector<std::string_view>& lines, bool breakAfterLast) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || breakAfterLast) text += "\r\n";
    }
    return text;
}
} // namespace

std::string EditorTextFromFile(std::string_view Bytes) {
    return Join(SplitLines(Bytes), false);
}

std::string StdLibTextFromFile(std::string_view Bytes) {
    return Join(SplitLines(Bytes), true);
}

std::string FileBytesFromEditorText(std::string_view EditorText) {
    return StdLibTextFromFile(EditorText);
}
