// Document bytes as lines of text and back, without losing a byte. Files are UTF-8; a byte that
// is not part of valid UTF-8 is held as a lone low surrogate U+DC80 + byte and written back as
// that byte. Valid UTF-8 never decodes to a lone surrogate, so the two directions are exact
// inverses. Every other character, whatever it is, is a character of its line.
#pragma once

#include "document_text.h"

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

/// The text for document bytes; line breaks are left as they are.
QString TextFromBytes(std::string_view Bytes);
/// The bytes a text stands for.
std::string BytesFromText(QStringView Text);

/// A file's lines, and how they end in the file.
struct TFileLines {
    /// Broken at CR LF, LF or CR, joined with "\n", a final line break making no extra empty line.
    QString Lines;
    TLineEnds Ends;
};

TFileLines LinesFromFile(std::string_view FileBytes);
/// The file's lines each followed by "\n", as they are put in front of a document.
QString IncludedLinesFromFile(std::string_view FileBytes);
/// The bytes of lines joined with "\n", as the engine reads them: lines joined with "\r\n".
std::string BytesFromLines(QStringView Lines);
/// The bytes of lines joined with "\n" as a file whose lines end so holds them; no lines, no
/// bytes.
std::string FileBytesFromLines(QStringView Lines, const TLineEnds& Ends);
