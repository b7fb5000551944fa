#include "editor_text_copy.h"

#include "document_codec.h"
#include "line_pieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Pieces of a line are marked otherwise and are no break.
bool IsLineBreak(QChar C) {
    return C == QChar::ParagraphSeparator || C == line_pieces::LineBreakInBlock;
}

} // namespace

TEditorTextCopy::TEditorTextCopy(QTextDocument& Document)
    : QObject(&Document), document_(Document) {
    Read();
    connect(&Document, &QTextDocument::contentsChange, this, &TEditorTextCopy::Update);
}

int TEditorTextCopy::LineAt(int Position) const {
    if (Position != askedPosition_) {
        askedLine_ = 1 + int(LineBreaks(0, std::clamp<qsizetype>(Position, 0, text_.size())));
        askedPosition_ = Position;
    }
    return askedLine_;
}

int TEditorTextCopy::LineStart(int Line) const {
    if (Line == 1) return 0;
    int line = 1;
    for (qsizetype i = 0; i < text_.size() && Line > 1; ++i)
        if (IsLineBreak(text_[i]) && ++line == Line) return int(i) + 1;
    return -1;
}

std::pair<int, int> TEditorTextCopy::LineAround(int Position) const {
    const auto before =
        std::find_if(text_.crbegin() + (text_.size() - Position), text_.crend(), IsLineBreak);
    const auto after = std::find_if(text_.cbegin() + Position, text_.cend(), IsLineBreak);
    return {int(text_.crend() - before),
            int(after - text_.cbegin()) + (after == text_.cend() ? 0 : 1)};
}

// The document may count the break after its last block in a change that reaches its end: a
// change that does not fit the copy is read whole. Counts too large within the text replace
// characters with themselves. A change of a block's format, such as its piece mark, is reported
// from the block's start, after the break before it.
void TEditorTextCopy::Update(int Position, int Removed, int Added) {
    askedPosition_ = -1;
    const qsizetype length = document_.characterCount() - 1;
    if (Position < 0 || Position + Removed > text_.size() ||
        text_.size() - Removed + Added != length) {
        Read();
        return;
    }
    const int from = std::max(document_.findBlock(Position).position() - 1, 0);
    lineCount_ -= int(LineBreaks(from, Position + Removed));
    QTextCursor cursor(&document_);
    cursor.setPosition(Position);
    cursor.setPosition(Position + Added, QTextCursor::KeepAnchor);
    text_.replace(Position, Removed, cursor.selectedText());
    MarkBreaks(Position, Position + Added);
    lineCount_ += int(LineBreaks(from, Position + Added));
    emit Changed();
}

void TEditorTextCopy::Read() {
    askedPosition_ = -1;
    text_ = MarkedEditorText(document_);
    lineCount_ = 1 + int(LineBreaks(0, text_.size()));
    emit Changed();
}

void TEditorTextCopy::MarkBreaks(int Begin, int End) {
    for (QTextBlock block = document_.findBlock(Begin); block.isValid() && block.position() <= End;
         block = block.next())
        if (block.position() > 0)
            text_[block.position() - 1] =
                line_pieces::ContinuesLine(block) ? PieceBreakMark : QChar::ParagraphSeparator;
}

qsizetype TEditorTextCopy::LineBreaks(qsizetype Begin, qsizetype End) const {
    return std::count_if(text_.cbegin() + Begin, text_.cbegin() + End, IsLineBreak);
}
