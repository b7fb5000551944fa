// The editor's lines: how an editor holds them in its blocks, and everything that reads or puts
// lines in. The editor lays a block out whole after every change and at every paint of the
// caret, which grows with the block's length: so a line longer than a piece is held as several
// blocks, every block after its first marked as continuing the line; and since the editor spends
// time and memory on every block, lines that are read or pasted share a block up to a piece's
// length. Characters that the editor would take for a block or line break are held as stand-ins.
// Nothing outside this class sees pieces, breaks or stand-ins: lines go in and come out joined
// with "\n".
//
// A copy of the text is kept up to date edit by edit, so that a keystroke in a large document
// does not read the whole document out of the editor; a snapshot of it shares it without copying,
// and its lines can be read on another thread.
#pragma once

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

/// The lines of an editor at one moment; copying it copies no text.
class TLinesSnapshot {
public:
    TLinesSnapshot() = default;
    /// The lines, joined with "\n"; safe on any thread.
    QString Lines() const;

private:
    friend class TLineDocument;
    explicit TLinesSnapshot(QString Held) : held_(std::move(Held)) {}

    QString held_;
};

class TLineDocument : public QObject {
    Q_OBJECT

public:
    /// The length in characters that a piece of a long line is cut at, or a little before; lines
    /// that are read or pasted share a block up to this length.
    static constexpr qsizetype PieceLength = 4096;

    /// The lines of Editor's document, which holds the model.
    explicit TLineDocument(QPlainTextEdit& Editor);

    int LineCount() const { return lineCount_; }
    /// The text of line Line (from 1); empty after the last line.
    QString Line(int Line) const;
    /// Where line Line (from 1) starts, or -1 after the last line.
    int LineStart(int Line) const;
    /// The number of the line in which Position stands, from 1.
    int LineAt(int Position) const;
    /// Where the line in which Position stands starts, and where the next one starts (the text's
    /// end after the last line).
    std::pair<int, int> LineAround(int Position) const;
    /// Where the character of column Column (from 1, a character of two halves counting one) of
    /// the line starting at LineStart stands, or the line's end when the line is shorter.
    int ColumnPosition(int LineStart, int Column) const;
    /// Whether Position is at a line's end: the next character, if any, is on the next line.
    bool IsLineEnd(int Position) const;
    /// Where the character at Offset of AllLines() stands in the editor; the end after the last.
    int PositionOfOffset(int Offset) const;
    /// The offset in AllLines() of the character at Position.
    int OffsetOfPosition(int Position) const;
    /// The lines from Begin to End, "\n" between them.
    QString LinesBetween(int Begin, int End) const;
    /// All lines, "\n" between them.
    QString AllLines() const;
    TLinesSnapshot Snapshot() const { return TLinesSnapshot(held_); }

    /// Puts Lines in at Cursor as one edit, replacing its selection; "\n", "\r\n" and "\r"
    /// break lines.
    void InsertLines(QTextCursor& Cursor, QStringView Lines);
    /// Puts Lines in place of the editor's text from Begin to End as one edit; when
    /// JoinPrevious, as part of the edit before, so that one undo takes both back.
    void ReplaceLines(int Begin, int End, QStringView Lines, bool JoinPrevious);
    /// Breaks the line at Cursor, replacing its selection, with a block of its own after it.
    void BreakLine(QTextCursor& Cursor);
    /// Replaces all lines with Lines, as the editor's own setPlainText does: the edit cannot be
    /// undone.
    void SetLines(QStringView Lines);

    /// Whether Block goes on with the line of the block before it, with no line break between.
    static bool ContinuesLine(const QTextBlock& Block);
    /// Where the lines that begin in Block begin, from its start: at 0 unless it continues a
    /// line, and after every line break within it.
    static std::vector<int> LineStartsIn(const QTextBlock& Block);
    /// A block's text as the scanner reads it, with "\n" where a line ends within the block; as
    /// long as the block's text, so that positions agree.
    static QString ScannedText(QString BlockText);

signals:
    /// The lines changed; new colours alone are no change.
    void Changed();

private:
    void InsertCut(QTextCursor& Cursor, QStringView Lines, bool Grouped);
    void Update(int Position, int Removed, int Added);
    void Read();
    void MarkBreaks(int Begin, int End);
    void MarkBreaksInBlocks(int Begin, int End);
    qsizetype LineBreaks(qsizetype Begin, qsizetype End) const;

    QPlainTextEdit& editor_;
    QTextDocument& document_;
    // The document's text with every line break as "\n" and a piece break between pieces.
    QString held_;
    int lineCount_ = 1;
    // The last line asked for: the gutter asks for the same one at every paint.
    mutable int askedPosition_ = -1;
    mutable int askedLine_ = 0;
};
