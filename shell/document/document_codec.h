// Document bytes as editor text and back, without losing a byte. Files are UTF-8; a byte that
// is not part of valid UTF-8, or of a character that the editor would turn into a line break or
// drop, is held in the editor as a lone low surrogate U+DC80 + byte and written back as that
// byte. Valid UTF-8 never decodes to a lone surrogate, so the two directions are exact inverses.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

class QTextDocument;

/// The editor's string for document bytes; line breaks are left as they are.
QString EditorStringFromBytes(std::string_view Bytes);
/// The bytes an editor string stands for.
std::string BytesFromEditorString(QStringView Text);

/// The editor's lines for a file's bytes: lines broken at CR LF, LF or CR, joined with "\n",
/// a final line break making no extra empty line.
QString EditorLinesFromFile(std::string_view FileBytes);
/// The file's lines each followed by "\n", as they are put in front of a document.
QString IncludedLinesFromFile(std::string_view FileBytes);
/// Marks where two pieces of a long line meet in a marked editor text. The editor never holds
/// this character: it breaks the block there.
constexpr QChar PieceBreakMark = QChar(0xFDD0);
/// The editor's raw text: U+2029 between blocks that begin a line, the mark between the pieces
/// of a line, U+2028 between the lines that share a block.
QString MarkedEditorText(const QTextDocument& Document);
/// The bytes a marked editor text stands for: lines joined with "\r\n", pieces with nothing.
std::string BytesOfMarkedEditorText(QStringView Text);
/// The text of an editor's document as bytes, lines joined with "\r\n".
std::string EditorTextOf(const QTextDocument& Document);
