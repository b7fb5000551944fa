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
    return C == u'\n' || C == u'\r' || C == QChar::ParagraphSeparator;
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

void AppendCutLine(QString& Text, QStringView Line) {
    qsizetype start = 0;
    while (Line.size() - start > PieceLength) {
        const qsizetype cut = CutBefore(Line, start + PieceLength);
        Text += Line.sliced(start, cut - start);
        Text += SoftBreak;
        start = cut;
    }
    Text += Line.sliced(start);
}

// Text with every line break as "\n" and U+2029 between the pieces of a long line.
QString CutText(QStringView Text) {
    QString cut;
    cut.reserve(Text.size() + Text.size() / PieceLength + 1);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= Text.size(); ++i) {
        if (i < Text.size() && !IsLineBreak(Text[i])) continue;
        AppendCutLine(cut, Text.sliced(lineStart, i - lineStart));
        if (i == Text.size()) break;
        if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
        cut += u'\n';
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

void InsertLines(QTextCursor& Cursor, QStringView Text) {
    const QString cut = CutText(Text);
    Cursor.beginEditBlock();
    Cursor.removeSelectedText();
    const int start = Cursor.position();
    const bool inherited = ContinuesLine(Cursor.block());
    Cursor.insertText(cut);
    MarkBreaks(*Cursor.document(), start, cut, inherited);
    Cursor.endEditBlock();
}

void SetLines(QPlainTextEdit& Editor, QStringView Text) {
    const QString cut = CutText(Text);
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
    return text;
}

QString AllLines(const QTextDocument& Document) {
    return LinesBetween(Document, 0, Document.characterCount());
}

int LineNumber(const QTextBlock& Block) {
    int line = 1;
    for (QTextBlock block = Block; block.isValid() && block.previous().isValid();
         block = block.previous())
        line += ContinuesLine(block) ? 0 : 1;
    return line;
}

QTextBlock LineStart(const QTextDocument& Document, int Line) {
    int line = 1;
    QTextBlock block = Document.begin();
    while (block.isValid() && line < Line) {
        block = block.next();
        if (block.isValid() && !ContinuesLine(block)) ++line;
    }
    return line == Line ? block : QTextBlock();
}

} // namespace line_pieces
