// How lines are held in the editor's blocks. The editor lays a block out whole after every change
// and at every paint of the caret, which grows with the block's length, and it spends time and
// memory on every block: so a line longer than a piece is held as several blocks, every block
// after its first marked as continuing the line, and lines read from a file or pasted share a
// block, separated by U+2028, up to a piece's length. Everything that reads the editor's lines
// goes through these functions, so the pieces are never seen as line breaks.
#pragma once

#include <QString>
#include <QTextBlock>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace line_pieces {

/// The length in characters that a piece of a long line is cut at, or a little before; lines
/// that are read or pasted share a block up to this length.
constexpr qsizetype PieceLength = 4096;
/// Breaks a line within a block, where lines share one.
constexpr QChar LineBreakInBlock = QChar::LineSeparator;

/// Whether Block goes on with the line of the block before it, with no line break between.
bool ContinuesLine(const QTextBlock& Block);

/// Puts Text in at Cursor as one edit, replacing its selection: "\n", "\r\n", "\r", U+2028 and
/// U+2029 break lines, lines longer than a piece go in as pieces, and short lines share blocks.
void InsertLines(QTextCursor& Cursor, QStringView Text);

/// Breaks the line at Cursor, replacing its selection, with a block of its own after it.
void BreakLine(QTextCursor& Cursor);

/// Replaces the editor's text with Text, as InsertLines puts it in and as the editor's own
/// setPlainText does: the edit cannot be undone.
void SetLines(QPlainTextEdit& Editor, QStringView Text);

/// The text from Begin to End, "\n" between lines and nothing between the pieces of a line.
QString LinesBetween(const QTextDocument& Document, int Begin, int End);

/// The whole text, as LinesBetween gives it.
QString AllLines(const QTextDocument& Document);

/// Where the character of column Column (from 1, a character of two halves counting one) of the
/// line starting at LineStart stands, or the line's end when the line is shorter.
int ColumnPosition(const QTextDocument& Document, int LineStart, int Column);

} // namespace line_pieces
