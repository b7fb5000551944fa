/*
 * Walks the text from its start to turn a byte offset into a line and a column that counts
 * characters, taking UTF-8 continuation bytes as part of the character before them.
 */
#include "text_position.h"

#include <algorithm>

namespace {
// The bytes 10xxxxxx continue a character that began before them.
bool ContinuesCharacter(char C) {
    return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}
} // namespace

TLineColumn LineColumnAt(std::string_view Text, size_t Offset) {
    Offset = std::min(Offset, Text.size());
    TLineColumn place;
    size_t lineStart = 0;
    for (size_t i = 0; i < Offset; ++i) {
        const char c = Text[i];
        if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
            continue; // counted at the "\n"
        if (c != '\r' && c != '\n') continue;
        ++place.Line;
        lineStart = i + 1;
    }
    const std::string_view before = Text.substr(lineStart, Offset - lineStart);
    place.Column = 1 + int(std::count_if(before.begin(), before.end(),
                                         [](char c) { return !ContinuesCharacter(c); }));
    // Inside a character its first byte is already counted, so one is taken back: offset 1 in a
    // two-byte character gives 2 - 1 = 1.
    if (Offset < Text.size() && ContinuesCharacter(Text[Offset])) --place.Column;
    return place;
}
