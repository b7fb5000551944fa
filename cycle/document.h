// What a run calculates, and places in the user's texts as people count them: the small
// vocabulary that the cycle, the workbench and the window share.
#pragma once

#include <string>

/// What a run calculates.
struct TDocument {
    /// The document's full path; the standard library's own path makes it the library itself.
    std::string FileName;
    /// The editor's text, lines joined with "\r\n".
    std::string Text;
};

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
