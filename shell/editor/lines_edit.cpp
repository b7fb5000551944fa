#include "lines_edit.h"

#include "editor_text_copy.h"
#include "line_pieces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace {

bool IsBackspace(const QKeyEvent* Event) {
    return Event->key() == Qt::Key_Backspace && !(Event->modifiers() & ~Qt::ShiftModifier);
}

} // namespace

TLinesEdit::TLinesEdit(QWidget* Parent)
    : QPlainTextEdit(Parent), textCopy_(new TEditorTextCopy(*document())) {}

// A line break typed is always one between lines, also within a long line's piece; deleting
// next to where two pieces meet deletes the character beyond; the arrows step over it.
void TLinesEdit::keyPressEvent(QKeyEvent* Event) {
    if (!isReadOnly() && Event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor cursor = textCursor();
        line_pieces::BreakLine(cursor);
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (!isReadOnly() && DeleteAcrossPieces(Event)) return;
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(Event);
    if (Event->key() == Qt::Key_Left || Event->key() == Qt::Key_Right)
        StepOverPieceBreak(before, Event);
}

bool TLinesEdit::DeleteAcrossPieces(const QKeyEvent* Event) {
    const bool back = IsBackspace(Event), forward = Event->matches(QKeySequence::Delete);
    QTextCursor cursor = textCursor();
    if ((!back && !forward) || cursor.hasSelection()) return false;
    const auto atBreak = [&] {
        const QTextBlock block = back ? cursor.block() : cursor.block().next();
        return (back ? cursor.atBlockStart() : cursor.atBlockEnd()) && block.isValid() &&
               line_pieces::ContinuesLine(block);
    };
    if (!atBreak()) return false;
    while (atBreak()) cursor.setPosition(cursor.position() + (back ? -1 : 1));
    if (back)
        cursor.deletePreviousChar();
    else
        cursor.deleteChar();
    return true;
}

void TLinesEdit::StepOverPieceBreak(int Before, const QKeyEvent* Event) {
    const int after = textCursor().position();
    const int later = std::max(after, Before);
    const QTextBlock block = document()->findBlock(later);
    if (std::abs(after - Before) != 1 || block.position() != later ||
        !line_pieces::ContinuesLine(block))
        return;
    moveCursor(after > Before ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
               Event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                      : QTextCursor::MoveAnchor);
}

void TLinesEdit::mouseDoubleClickEvent(QMouseEvent* Event) {
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    sinceDoubleClick_.start();
    doubleClickPoint_ = Event->position();
}

// A triple click selects the line, as the editor's own selects the block: lines may share one.
void TLinesEdit::mousePressEvent(QMouseEvent* Event) {
    const bool triple = Event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                        sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                        (Event->position() - doubleClickPoint_).manhattanLength() <
                            QApplication::startDragDistance();
    // Where the press is and the view must be read first: the editor's own selection scrolls.
    const int position = cursorForPosition(Event->position().toPoint()).position();
    const int scrolled = verticalScrollBar()->value();
    QPlainTextEdit::mousePressEvent(Event);
    if (!triple) return;
    SelectLineAt(position);
    verticalScrollBar()->setValue(scrolled);
}

// From the line's start to the start of the next, the break included.
void TLinesEdit::SelectLineAt(int Position) {
    const auto [begin, end] = textCopy_->LineAround(Position);
    QTextCursor cursor(document());
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TLinesEdit::insertFromMimeData(const QMimeData* Source) {
    if (!Source->hasText()) return;
    QTextCursor cursor = textCursor();
    line_pieces::InsertLines(cursor, Source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

// The text as the document holds it: no line break where two pieces of a line meet.
QMimeData* TLinesEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(
        line_pieces::LinesBetween(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
