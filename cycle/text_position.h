// Places in a text as people count them, for messages and for moving the caret to an error.
#pragma once

#include <cstddef>
#include <string_view>

/// A line and a column, both from 1. The column counts characters (code points of the UTF-8
/// text), not bytes.
struct TLineColumn {
    int Line = 1;
    int Column = 1;

    bool operator==(const TLineColumn&) const = default;
};

/// Where in the user's texts something lies: an error, or a place that a hint names.
struct TErrorPlace {
    /// In the standard library rather than in the document.
    bool InLibrary = false;
    TLineColumn Place;

    bool operator==(const TErrorPlace&) const = default;
};

/// The place of the byte at Offset in Text, whose lines end at "\r\n", "\n" or "\r". An offset
/// inside a character's bytes gives that character; Text.size() gives the place after the last.
TLineColumn LineColumnAt(std::string_view Text, size_t Offset);
