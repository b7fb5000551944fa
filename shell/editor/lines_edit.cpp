#include "lines_edit.h"

#include "line_document.h"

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
    : QPlainTextEdit(Parent), lines_(new TLineDocument(*this)) {}

void TLinesEdit::InsertLines(QStringView Lines) {
    QTextCursor cursor = textCursor();
    lines_->InsertLines(cursor, Lines);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString TLinesEdit::SelectedLines() const {
    const QTextCursor cursor = textCursor();
    return lines_->LinesBetween(cursor.selectionStart(), cursor.selectionEnd());
}

QTextCursor TLinesEdit::Find(const QString& Text, const QTextCursor& From,
                             QTextDocument::FindFlags Flags) const {
    return document()->find(Text, From, Flags);
}

bool TLinesEdit::IsModified() const {
    return document()->isModified();
}

void TLinesEdit::SetModified(bool Modified) {
    document()->setModified(Modified);
}

bool TLinesEdit::IsUndoAvailable() const {
    return document()->isUndoAvailable();
}

bool TLinesEdit::IsRedoAvailable() const {
    return document()->isRedoAvailable();
}

// A line break typed is always one between lines, also within a long line's piece; deleting
// next to where two pieces meet deletes the character beyond; the arrows step over it.
void TLinesEdit::keyPressEvent(QKeyEvent* Event) {
    if (!isReadOnly() && Event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor cursor = textCursor();
        lines_->BreakLine(cursor);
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
               TLineDocument::ContinuesLine(block);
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
        !TLineDocument::ContinuesLine(block))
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
    const auto [begin, end] = lines_->LineAround(Position);
    QTextCursor cursor(document());
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TLinesEdit::insertFromMimeData(const QMimeData* Source) {
    if (Source->hasText()) InsertLines(Source->text());
}

// The lines as the document holds them: no line break where two pieces of a line meet.
QMimeData* TLinesEdit::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(SelectedLines());
    return data;
}
