// A line longer than a piece is held in the editor as several blocks, every block after its
// first marked as continuing the line: the editor lays a block out whole after every change and
// at every paint of the caret, which grows with the block's length. Everything that reads the
// editor's lines goes through these functions, so the pieces are never seen as line breaks.
#pragma once

#include <QString>
#include <QTextBlock>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace line_pieces {

/// The length in characters that a piece of a long line is cut at, or a little before.
constexpr qsizetype PieceLength = 4096;

/// Whether Block goes on with the line of the block before it, with no line break between.
bool ContinuesLine(const QTextBlock& Block);

/// Puts Text in at Cursor as one edit, replacing its selection: "\n", "\r\n", "\r" and U+2029
/// break lines, and lines longer than a piece go in as pieces.
void InsertLines(QTextCursor& Cursor, QStringView Text);

/// Replaces the editor's text with Text, long lines in pieces, as the editor's own setPlainText
/// does: the edit cannot be undone.
void SetLines(QPlainTextEdit& Editor, QStringView Text);

/// The text from Begin to End, "\n" between lines and nothing between the pieces of a line.
QString LinesBetween(const QTextDocument& Document, int Begin, int End);

/// The whole text, as LinesBetween gives it.
QString AllLines(const QTextDocument& Document);

/// The number of Block's line, from 1.
int LineNumber(const QTextBlock& Block);

/// The first block of line Line (from 1), or an invalid block after the last line.
QTextBlock LineStart(const QTextDocument& Document, int Line);

} // namespace line_pieces
