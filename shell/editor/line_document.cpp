#include "line_document.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace {

constexpr int ContinuesLineProperty = QTextFormat::UserProperty + 1;
// How far before a piece's length a cut looks for a better place.
constexpr qsizetype CutSearch = 256;
// Put in between two pieces of a line, the editor starts a block there.
constexpr QChar BlockBreak = QChar::ParagraphSeparator;
// Breaks a line within a block, where short lines share one.
constexpr QChar LineBreakInBlock = QChar::LineSeparator;
// Where two pieces of a line meet in the held text; every line break there is "\n".
constexpr QChar PieceBreak = QChar(0xFDD0);
// The characters that the editor would take for a block or line break are held as stand-ins:
// lone surrogates, which no decoded file holds below U+DC80 and no typing makes.
constexpr std::array<char16_t, 4> Breaking = {0x2028, 0x2029, 0xFDD0, 0xFDD1};
constexpr char16_t StandInBase = 0xDC00;

// Lines given and the held text break at these; the held text holds only "\n".
bool IsLineBreak(QChar C) {
    return C == u'\n' || C == u'\r';
}

// A stand-in is a lone half: after a first half it is the second half of a character.
int StandInIndex(QChar C, QChar Before) {
    const int index = C.unicode() - StandInBase;
    return index >= 0 && index < int(Breaking.size()) && !Before.isHighSurrogate() ? index : -1;
}

// The characters below the first of Breaking, almost all, are held as themselves.
void AppendHeld(QString& Text, QStringView Line) {
    Text += Line;
    QChar* const end = Text.data() + Text.size();
    for (QChar* c = end - Line.size(); c != end; ++c) {
        if (c->unicode() < Breaking.front()) continue;
        const auto breaking = std::find(Breaking.begin(), Breaking.end(), c->unicode());
        if (breaking != Breaking.end())
            *c = QChar(char16_t(StandInBase + (breaking - Breaking.begin())));
    }
}

// The lines that a held text stands for; Before is the character before it.
QString LinesOfHeld(QStringView Held, QChar Before) {
    QString lines(Held.size(), Qt::Uninitialized);
    QChar* out = lines.data();
    for (const QChar c : Held) {
        if (c.unicode() < Breaking.front()) {
            *out++ = Before = c;
            continue;
        }
        const int standIn = StandInIndex(c, Before);
        Before = c;
        if (c == PieceBreak) continue;
        *out++ = standIn < 0 ? c : QChar(Breaking[size_t(standIn)]);
    }
    lines.truncate(out - lines.data());
    return lines;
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
    while (Line.size() - start > TLineDocument::PieceLength) {
        const qsizetype cut = CutBefore(Line, start + TLineDocument::PieceLength);
        AppendHeld(Text, Line.sliced(start, cut - start));
        Text += BlockBreak;
        start = cut;
        BlockLength = 0;
    }
    AppendHeld(Text, Line.sliced(start));
    return BlockLength + Line.size() - start;
}

// The text that the editor is given for Lines: "\n" (a block of its own) or the line break in a
// block between lines, a block break between the pieces of a long line. When Grouped, a line
// joins the block before it, BlockLength long, while that block stays within a piece's length.
QString CutText(QStringView Lines, qsizetype BlockLength, bool Grouped) {
    QString cut;
    cut.reserve(Lines.size() + Lines.size() / TLineDocument::PieceLength + 1);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= Lines.size(); ++i) {
        if (i < Lines.size() && !IsLineBreak(Lines[i])) continue;
        const QStringView line = Lines.sliced(lineStart, i - lineStart);
        if (lineStart > 0) {
            const bool joins =
                Grouped && BlockLength + 1 + line.size() <= TLineDocument::PieceLength;
            cut += joins ? LineBreakInBlock : QChar(u'\n');
            BlockLength = joins ? BlockLength + 1 : 0;
        }
        BlockLength = AppendCutLine(cut, line, BlockLength);
        if (i == Lines.size()) break;
        if (Lines[i] == u'\r' && i + 1 < Lines.size() && Lines[i + 1] == u'\n') ++i;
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

// New blocks take the format of the block they are split from: the breaks in the cut text,
// put in at Start, that differ from it get their own.
void MarkBlocks(QTextDocument& Document, int Start, QStringView Cut, bool Inherited) {
    for (qsizetype i = 0; i < Cut.size(); ++i) {
        if (Cut[i] != u'\n' && Cut[i] != BlockBreak) continue;
        const bool continues = Cut[i] == BlockBreak;
        if (continues != Inherited) SetContinuesLine(Document, Start + int(i) + 1, continues);
    }
}

} // namespace

QString TLinesSnapshot::Lines() const {
    return LinesOfHeld(held_, QChar());
}

TLineDocument::TLineDocument(QPlainTextEdit& Editor)
    : QObject(Editor.document()), editor_(Editor), document_(*Editor.document()) {
    Read();
    connect(&document_, &QTextDocument::contentsChange, this, &TLineDocument::Update);
}

QString TLineDocument::Line(int Line) const {
    const int start = LineStart(Line);
    if (start < 0) return {};
    const auto end = std::find_if(held_.cbegin() + start, held_.cend(), IsLineBreak);
    return LinesBetween(start, int(end - held_.cbegin()));
}

int TLineDocument::LineStart(int Line) const {
    if (Line == 1) return 0;
    int line = 1;
    for (qsizetype i = 0; i < held_.size() && Line > 1; ++i)
        if (IsLineBreak(held_[i]) && ++line == Line) return int(i) + 1;
    return -1;
}

int TLineDocument::LineAt(int Position) const {
    if (Position != askedPosition_) {
        askedLine_ = 1 + int(LineBreaks(0, std::clamp<qsizetype>(Position, 0, held_.size())));
        askedPosition_ = Position;
    }
    return askedLine_;
}

std::pair<int, int> TLineDocument::LineAround(int Position) const {
    const auto before =
        std::find_if(held_.crbegin() + (held_.size() - Position), held_.crend(), IsLineBreak);
    const auto after = std::find_if(held_.cbegin() + Position, held_.cend(), IsLineBreak);
    return {int(held_.crend() - before),
            int(after - held_.cbegin()) + (after == held_.cend() ? 0 : 1)};
}

// A character outside the basic plane is two halves in the text and one column.
int TLineDocument::ColumnPosition(int LineStart, int Column) const {
    QTextBlock block = document_.findBlock(LineStart);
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

// The held text has a piece break between two pieces of a line, which the lines do not.
int TLineDocument::PositionOfOffset(int Offset) const {
    int offset = 0;
    for (qsizetype i = 0; i < held_.size(); ++i) {
        if (held_[i] == PieceBreak) continue;
        if (offset++ == Offset) return int(i);
    }
    return int(held_.size());
}

int TLineDocument::OffsetOfPosition(int Position) const {
    Position = std::clamp<int>(Position, 0, int(held_.size()));
    return Position - int(std::count(held_.cbegin(), held_.cbegin() + Position, PieceBreak));
}

QString TLineDocument::LinesBetween(int Begin, int End) const {
    Begin = std::clamp<int>(Begin, 0, int(held_.size()));
    End = std::clamp<int>(End, Begin, int(held_.size()));
    return LinesOfHeld(QStringView(held_).sliced(Begin, End - Begin),
                       Begin > 0 ? held_[Begin - 1] : QChar());
}

QString TLineDocument::AllLines() const {
    return Snapshot().Lines();
}

bool TLineDocument::IsLineEnd(int Position) const {
    return Position >= held_.size() || IsLineBreak(held_[Position]);
}

void TLineDocument::InsertLines(QTextCursor& Cursor, QStringView Lines) {
    InsertCut(Cursor, Lines, true);
}

void TLineDocument::ReplaceLines(int Begin, int End, QStringView Lines, bool JoinPrevious) {
    QTextCursor cursor(&document_);
    if (JoinPrevious)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.setPosition(Begin);
    cursor.setPosition(End, QTextCursor::KeepAnchor);
    InsertCut(cursor, Lines, true);
    cursor.endEditBlock();
}

// Enter always starts a block of its own.
void TLineDocument::BreakLine(QTextCursor& Cursor) {
    InsertCut(Cursor, u"\n", false);
}

void TLineDocument::InsertCut(QTextCursor& Cursor, QStringView Lines, bool Grouped) {
    Cursor.beginEditBlock();
    Cursor.removeSelectedText();
    const int start = Cursor.position();
    const bool inherited = ContinuesLine(Cursor.block());
    const QString cut = CutText(Lines, Cursor.block().length() - 1, Grouped);
    Cursor.insertText(cut);
    MarkBlocks(*Cursor.document(), start, cut, inherited);
    Cursor.endEditBlock();
}

// The editor takes the old text out and puts the new one in: the lines change once.
void TLineDocument::SetLines(QStringView Lines) {
    const QString cut = CutText(Lines, 0, true);
    {
        const QSignalBlocker quiet(this);
        editor_.setPlainText(cut);
        if (cut.contains(BlockBreak)) {
            document_.setUndoRedoEnabled(false);
            QTextCursor cursor(&document_);
            cursor.beginEditBlock();
            MarkBlocks(document_, 0, cut, false);
            cursor.endEditBlock();
            document_.setUndoRedoEnabled(true);
        }
    }
    emit Changed();
}

bool TLineDocument::ContinuesLine(const QTextBlock& Block) {
    return Block.blockFormat().boolProperty(ContinuesLineProperty);
}

std::vector<int> TLineDocument::LineStartsIn(const QTextBlock& Block) {
    std::vector<int> starts;
    if (!ContinuesLine(Block)) starts.push_back(0);
    const QString text = Block.text();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == LineBreakInBlock) starts.push_back(int(i) + 1);
    return starts;
}

QString TLineDocument::ScannedText(QString BlockText) {
    return BlockText.replace(LineBreakInBlock, u'\n');
}

// The document may count the break after its last block in a change that reaches its end: a
// change that does not fit the held text is read whole. Counts too large within the text
// replace characters with themselves. A change of a block's format, such as its piece mark, is
// reported from the block's start, after the break before it.
void TLineDocument::Update(int Position, int Removed, int Added) {
    askedPosition_ = -1;
    const qsizetype length = document_.characterCount() - 1;
    if (Position < 0 || Position + Removed > held_.size() ||
        held_.size() - Removed + Added != length) {
        Read();
        return;
    }
    const int from = std::max(document_.findBlock(Position).position() - 1, 0);
    lineCount_ -= int(LineBreaks(from, Position + Removed));
    // New colours come as a change of the same length that leaves the text as it was.
    const QString before = Removed == Added ? held_.mid(Position, Removed) : QString();
    QTextCursor cursor(&document_);
    cursor.setPosition(Position);
    cursor.setPosition(Position + Added, QTextCursor::KeepAnchor);
    held_.replace(Position, Removed, cursor.selectedText());
    MarkBreaks(Position, Position + Added);
    MarkBreaksInBlocks(Position, Position + Added);
    lineCount_ += int(LineBreaks(from, Position + Added));
    if (Removed == Added && QStringView(held_).mid(Position, Added) == before) return;
    emit Changed();
}

// The raw text keeps every character as it is (the plain text would turn no-break spaces into
// blanks), with a block break between blocks.
void TLineDocument::Read() {
    askedPosition_ = -1;
    held_ = document_.toRawText();
    MarkBreaks(0, int(held_.size()));
    MarkBreaksInBlocks(0, int(held_.size()));
    lineCount_ = 1 + int(LineBreaks(0, held_.size()));
    emit Changed();
}

void TLineDocument::MarkBreaks(int Begin, int End) {
    for (QTextBlock block = document_.findBlock(Begin); block.isValid() && block.position() <= End;
         block = block.next())
        if (block.position() > 0)
            held_[block.position() - 1] = ContinuesLine(block) ? PieceBreak : QChar(u'\n');
}

void TLineDocument::MarkBreaksInBlocks(int Begin, int End) {
    std::replace(held_.begin() + Begin, held_.begin() + End, LineBreakInBlock, QChar(u'\n'));
}

qsizetype TLineDocument::LineBreaks(qsizetype Begin, qsizetype End) const {
    return std::count_if(held_.cbegin() + Begin, held_.cbegin() + End, IsLineBreak);
}
