// Document files as the editor reads them: lines broken at CR LF, LF or CR, a final line break
// making no extra empty line, joined with "\r\n". Saving writes every line followed by "\r\n",
// so a saved file opens and saves again to the same bytes.
#pragma once

#include <string>
#include <string_view>

/// The editor's text for a file's bytes: no line break after the last line.
std::string EditorTextFromFile(std::string_view Bytes);
/// The standard library's text: every line followed by "\r\n", the last one included.
std::string StdLibTextFromFile(std::string_view Bytes);
/// The bytes a document is saved as: every line of the editor's text, the last one too even
/// when it is empty, followed by "\r\n"; an empty editor has no lines.
std::string FileBytesFromEditorText(std::string_view EditorText);
