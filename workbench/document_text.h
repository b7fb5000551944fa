// Document files as the editor reads them: lines broken at CR LF, LF or CR, a final line break
// making no extra empty line, joined with "\r\n". A file is saved with the line break it was read
// with, and with a final one only when it had one.
#pragma once

#include <string>
#include <string_view>

/// The line break that a file's lines are written with, and whether its last line has one too.
/// A new document's lines end with CR LF, the last one included.
struct TLineEnds {
    std::string Break = "\r\n";
    bool FinalBreak = true;
};

/// The editor's text for a file's bytes: no line break after the last line.
std::string EditorTextFromFile(std::string_view Bytes);
/// The standard library's text: every line followed by "\r\n", the last one included.
std::string StdLibTextFromFile(std::string_view Bytes);
/// How a file's lines end: its first line break (CR LF, LF or CR), and whether its last byte is
/// one. A file without a break, which has at most one line, ends its lines with CR LF from now
/// on; an empty one as a new document does.
TLineEnds LineEndsOf(std::string_view Bytes);
