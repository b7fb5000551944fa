#include "line_pieces.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace line_pieces {

namespace {

constexpr int ContinuesLineProperty = QTextFormat::UserProperty + 1;
// How far before a piece's length a cut looks for a better place.
constexpr qsizetype CutSearch = 256;
constexpr QChar SoftBreak = QChar::ParagraphSeparator;

bool IsLineBreak(QChar C) {
    return C == u'\n' || C == u'\r' || C == QChar::ParagraphSeparator || C == LineBreakInBlock;
}

// Where to cut a line at Limit or a little before: after a blank or ";" when there is one, so
// that names and numbers stay whole for the highlighting, and never between the two halves of a
// character or after a "*", which may begin the closer of a comment.
qsizetype CutBefore(QStringView Line, qsizetype Limit) {
    for (qsizetype at = Limit; at > Limit - CutSearch; --at)
        if (Line[at - 1] == u' ' || Line[at - 1] == u';') return at;
    for (qsizetype at = Limit; at > Limit - CutSearch; --at)
        if (!Line[at - 1].isHighSurrogate() && Line[at - 1] != u'*') return at;
    return Line[Limit - 1].isHighSurrogate() ? Limit - 1 : Limit;
}

// Appends Line, cut into pieces when it is long; returns the length of the block it ends in,
// which was BlockLength long before it.
qsizetype AppendCutLine(QString& Text, QStringView Line, qsizetype BlockLength) {
    qsizetype start = 0;
    while (Line.size() - start > PieceLength) {
        const qsizetype cut = CutBefore(Line, start + PieceLength);
        Text += Line.sliced(start, cut - start);
        Text += SoftBreak;
        start = cut;
        BlockLength = 0;
    }
    Text += Line.sliced(start);
    return BlockLength + Line.size() - start;
}

// Text with every line break as "\n" (a block of its own) or U+2028 (a break within the block),
// and U+2029 between the pieces of a long line. When Grouped, a line joins the block before it,
// BlockLength long, while that block stays within a piece's length.
QString CutText(QStringView Text, qsizetype BlockLength, bool Grouped) {
    QString cut;
    cut.reserve(Text.size() + Text.size() / PieceLength + 1);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= Text.size(); ++i) {
        if (i < Text.size() && !IsLineBreak(Text[i])) continue;
        const QStringView line = Text.sliced(lineStart, i - lineStart);
        if (lineStart > 0) {
            const bool joins = Grouped && BlockLength + 1 + line.size() <= PieceLength;
            cut += joins ? LineBreakInBlock : QChar(u'\n');
            BlockLength = joins ? BlockLength + 1 : 0;
        }
        BlockLength = AppendCutLine(cut, line, BlockLength);
        if (i == Text.size()) break;
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
        lineStart = i + 1;
    }
    return cut;
}

void SetContinuesLine(QTextDocument& Document, int Position, bool Continues) {
    QTextCursor cursor(&Document);
    cursor.setPosition(Position);
    QTextBlockFormat format = cursor.blockFormat();
    if (Continues)
        format.setProperty(ContinuesLineProperty, true);
    else
        format.clearProperty(ContinuesLineProperty);
    cursor.setBlockFormat(format);
}

// New blocks take the format of the block they are split from: the breaks in Text, put in at
// Start, that differ from it get their own.
void MarkBreaks(QTextDocument& Document, int Start, QStringView Text, bool Inherited) {
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'\n' && Text[i] != SoftBreak) continue;
        const bool continues = Text[i] == SoftBreak;
        if (continues != Inherited) SetContinuesLine(Document, Start + int(i) + 1, continues);
    }
}

} // namespace

bool ContinuesLine(const QTextBlock& Block) {
    return Block.blockFormat().boolProperty(ContinuesLineProperty);
}

namespace {

void InsertCut(QTextCursor& Cursor, QStringView Text, bool Grouped) {
    Cursor.beginEditBlock();
    Cursor.removeSelectedText();
    const int start = Cursor.position();
    const bool inherited = ContinuesLine(Cursor.block());
    const QString cut = CutText(Text, Cursor.block().length() - 1, Grouped);
    Cursor.insertText(cut);
    MarkBreaks(*Cursor.document(), start, cut, inherited);
    Cursor.endEditBlock();
}

} // namespace

void InsertLines(QTextCursor& Cursor, QStringView Text) {
    InsertCut(Cursor, Text, true);
}

void BreakLine(QTextCursor& Cursor) {
    InsertCut(Cursor, u"\n", false);
}

void SetLines(QPlainTextEdit& Editor, QStringView Text) {
    const QString cut = CutText(Text, 0, true);
    Editor.setPlainText(cut);
    if (!cut.contains(SoftBreak)) return;
    QTextDocument& document = *Editor.document();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    MarkBreaks(document, 0, cut, false);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
}

QString LinesBetween(const QTextDocument& Document, int Begin, int End) {
    QString text;
    const QTextBlock first = Document.findBlock(Begin);
    for (QTextBlock block = first; block.isValid() && block.position() <= End;
         block = block.next()) {
        if (block != first && !ContinuesLine(block)) text += u'\n';
        const int from = std::max(Begin - block.position(), 0);
        const int to = std::min(End - block.position(), block.length() - 1);
        text += QStringView(block.text()).sliced(from, std::max(to - from, 0));
    }
    return text.replace(LineBreakInBlock, u'\n');
}

QString AllLines(const QTextDocument& Document) {
    return LinesBetween(Document, 0, Document.characterCount());
}

// A character outside the basic plane is two halves in the text and one column.
int ColumnPosition(const QTextDocument& Document, int LineStart, int Column) {
    QTextBlock block = Document.findBlock(LineStart);
    QString text = block.text();
    qsizetype index = LineStart - block.position();
    for (int column = 1;; ++column) {
        while (index == text.size() && block.next().isValid() && ContinuesLine(block.next())) {
            block = block.next();
            text = block.text();
            index = 0;
        }
        if (column == Column || index == text.size() || text[index] == LineBreakInBlock) break;
        const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() &&
                          text[index + 1].isLowSurrogate();
        index += pair ? 2 : 1;
    }
    return block.position() + int(index);
}

} // namespace line_pieces
