#include "editor_text_copy.h"

#include "document_codec.h"
#include "line_pieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TEditorTextCopy::TEditorTextCopy(QTextDocument& Document)
    : QObject(&Document), document_(Document), text_(MarkedEditorText(Document)) {
    connect(&Document, &QTextDocument::contentsChange, this, &TEditorTextCopy::Update);
}

// The document may count the break after its last block in a change that reaches its end: a
// change that does not fit the copy is read whole. Counts too large within the text replace
// characters with themselves.
void TEditorTextCopy::Update(int Position, int Removed, int Added) {
    const qsizetype length = document_.characterCount() - 1;
    if (Position < 0 || Position + Removed > text_.size() ||
        text_.size() - Removed + Added != length) {
        text_ = MarkedEditorText(document_);
        return;
    }
    QTextCursor cursor(&document_);
    cursor.setPosition(Position);
    cursor.setPosition(Position + Added, QTextCursor::KeepAnchor);
    text_.replace(Position, Removed, cursor.selectedText());
    MarkBreaks(Position, Position + Added);
}

// A change of a block's format, such as its piece mark, is reported from the block's start.
void TEditorTextCopy::MarkBreaks(int Begin, int End) {
    for (QTextBlock block = document_.findBlock(Begin); block.isValid() && block.position() <= End;
         block = block.next())
        if (block.position() > 0)
            text_[block.position() - 1] =
                line_pieces::ContinuesLine(block) ? PieceBreakMark : QChar::ParagraphSeparator;
}
