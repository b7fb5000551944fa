#include "code_editor.h"

#include "bracket_match.h"
#include "editor_text_copy.h"
#include "line_pieces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

class TLineNumberGutter : public QWidget {
public:
    explicit TLineNumberGutter(TCodeEditor* Editor) : QWidget(Editor), editor_(Editor) {}
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* Event) override { editor_->PaintGutter(Event); }

private:
    TCodeEditor* editor_;
};

namespace {

// The palette's selection colour, faint enough to read the text through it.
QColor Tint(const QPalette& Palette, int Alpha) {
    QColor color = Palette.color(QPalette::Highlight);
    color.setAlpha(Alpha);
    return color;
}

QTextEdit::ExtraSelection Mark(const QTextCursor& Cursor, const QColor& Background) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = Cursor;
    mark.format.setBackground(Background);
    return mark;
}

bool IsBackspace(const QKeyEvent* Event) {
    return Event->key() == Qt::Key_Backspace && !(Event->modifiers() & ~Qt::ShiftModifier);
}

} // namespace

TCodeEditor::TCodeEditor(QWidget* Parent)
    : QPlainTextEdit(Parent), textCopy_(new TEditorTextCopy(*document())),
      gutter_(new TLineNumberGutter(this)) {
    connect(textCopy_, &TEditorTextCopy::Changed, this, &TCodeEditor::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEditor::UpdateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TCodeEditor::UpdateMarks);
    visibleBlocksTimer_.setSingleShot(true);
    connect(&visibleBlocksTimer_, &QTimer::timeout, this, &TCodeEditor::TellVisibleBlocks);
    // The editor moves its scroll bar without a signal; it reports its scrolling as an update.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& Rect, int Dy) {
        if (Dy != 0 || Rect.contains(viewport()->rect())) visibleBlocksTimer_.start(0);
    });
    UpdateGutterWidth();
    UpdateMarks();
}

void TCodeEditor::SetErrorMarks(const QList<QTextEdit::ExtraSelection>& Marks) {
    errorMarks_ = Marks;
    UpdateMarks();
}

QTextCursor TCodeEditor::CharacterCursor(int Line, int Column) const {
    const int start = line_pieces::LineStartPosition(*document(), Line);
    if (start < 0) return {};
    QTextCursor cursor(document());
    cursor.setPosition(line_pieces::ColumnPosition(*document(), start, Column));
    const QChar at = document()->characterAt(cursor.position());
    if (at != QChar::ParagraphSeparator && at != line_pieces::LineBreakInBlock)
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor;
}

void TCodeEditor::SelectCharacter(int Line, int Column) {
    const QTextCursor cursor = CharacterCursor(Line, Column);
    if (cursor.isNull()) return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

int TCodeEditor::GutterWidth() const {
    const int digits = int(QString::number(textCopy_->LineCount()).size());
    return 14 + fontMetrics().horizontalAdvance(u'9') * digits;
}

void TCodeEditor::resizeEvent(QResizeEvent* Event) {
    QPlainTextEdit::resizeEvent(Event);
    visibleBlocksTimer_.start(0);
    const QRect contents = contentsRect();
    gutter_->setGeometry(contents.left(), contents.top(), GutterWidth(), contents.height());
}

void TCodeEditor::changeEvent(QEvent* Event) {
    QPlainTextEdit::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) UpdateGutterWidth();
    if (Event->type() != QEvent::PaletteChange) return;
    UpdateMarks();
    emit PaletteChanged(palette());
}

void TCodeEditor::PaintGutter(QPaintEvent* Event) {
    QPainter painter(gutter_);
    painter.fillRect(Event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int line = textCopy_->LineAt(block.position());
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= Event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= Event->rect().top())
            PaintLineNumbers(painter, block, top, line);
        line += int(block.text().count(line_pieces::LineBreakInBlock));
        block = block.next();
        line += block.isValid() && !line_pieces::ContinuesLine(block) ? 1 : 0;
        top = bottom;
    }
}

// A number beside every row of the block that begins a line; Line is the number of the line in
// which the block begins.
void TCodeEditor::PaintLineNumbers(QPainter& Painter, const QTextBlock& Block, int Top, int Line) {
    const QTextLayout* layout = Block.layout();
    const QString text = Block.text();
    const int right = gutter_->width() - 8, lineHeight = fontMetrics().height();
    for (int index = 0, at = 0; index < layout->lineCount(); ++index) {
        const QTextLine row = layout->lineAt(index);
        const bool begins = index == 0 ? !line_pieces::ContinuesLine(Block)
                                       : text[row.textStart() - 1] == line_pieces::LineBreakInBlock;
        for (; at < row.textStart(); ++at) Line += text[at] == line_pieces::LineBreakInBlock;
        if (begins)
            Painter.drawText(0, Top + qRound(row.y()), right, lineHeight, Qt::AlignRight,
                             QString::number(Line));
    }
}

void TCodeEditor::UpdateGutterWidth() {
    if (viewportMargins().left() == GutterWidth()) return;
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect contents = contentsRect();
    gutter_->setGeometry(contents.left(), contents.top(), GutterWidth(), contents.height());
}

void TCodeEditor::UpdateGutter(const QRect& Rect, int Dy) {
    if (Dy != 0)
        gutter_->scroll(0, Dy);
    else
        gutter_->update(0, Rect.y(), gutter_->width(), Rect.height());
}

// The caret's line under everything, the error marks over it, the brackets on top.
void TCodeEditor::UpdateMarks() {
    QList<QTextEdit::ExtraSelection> marks{CurrentLineMark()};
    marks += errorMarks_;
    marks += BracketMarks();
    setExtraSelections(marks);
}

QTextEdit::ExtraSelection TCodeEditor::CurrentLineMark() const {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    QTextEdit::ExtraSelection mark = Mark(cursor, Tint(palette(), 40));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    return mark;
}

// The parenthesis before the caret first, as after typing ")", then the one after it.
QList<QTextEdit::ExtraSelection> TCodeEditor::BracketMarks() const {
    const int caret = textCursor().position();
    for (int at : {caret - 1, caret}) {
        if (at < 0) continue;
        const int match = MatchingBracket(*document(), at);
        if (match < 0) continue;
        QList<QTextEdit::ExtraSelection> marks;
        for (int position : {at, match}) {
            QTextCursor cursor(document());
            cursor.setPosition(position);
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            marks.append(Mark(cursor, Tint(palette(), 110)));
        }
        return marks;
    }
    return {};
}

// A line break typed is always one between lines, also within a long line's piece; deleting
// next to where two pieces meet deletes the character beyond; the arrows step over it.
void TCodeEditor::keyPressEvent(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor cursor = textCursor();
        line_pieces::BreakLine(cursor);
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    if (DeleteAcrossPieces(Event)) return;
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(Event);
    if (Event->key() == Qt::Key_Left || Event->key() == Qt::Key_Right)
        StepOverPieceBreak(before, Event);
}

bool TCodeEditor::DeleteAcrossPieces(const QKeyEvent* Event) {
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

void TCodeEditor::StepOverPieceBreak(int Before, const QKeyEvent* Event) {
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

void TCodeEditor::mouseDoubleClickEvent(QMouseEvent* Event) {
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    sinceDoubleClick_.start();
    doubleClickPoint_ = Event->position();
}

// A triple click selects the line, as the editor's own selects the block: lines may share one.
void TCodeEditor::mousePressEvent(QMouseEvent* Event) {
    const bool triple = Event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                        sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                        (Event->position() - doubleClickPoint_).manhattanLength() <
                            QApplication::startDragDistance();
    // Where the press is must be read first: the editor's own selection scrolls.
    const int position = cursorForPosition(Event->position().toPoint()).position();
    QPlainTextEdit::mousePressEvent(Event);
    if (triple) SelectLineAt(position);
}

// From the line's start to the start of the next, the break included.
void TCodeEditor::SelectLineAt(int Position) {
    const QString& text = textCopy_->Text();
    const auto isBreak = [](QChar c) {
        return c == QChar::ParagraphSeparator || c == line_pieces::LineBreakInBlock;
    };
    const auto before =
        std::find_if(text.crbegin() + (text.size() - Position), text.crend(), isBreak);
    const auto after = std::find_if(text.cbegin() + Position, text.cend(), isBreak);
    QTextCursor cursor(document());
    cursor.setPosition(int(text.crend() - before));
    cursor.setPosition(int(after - text.cbegin()) + (after == text.cend() ? 0 : 1),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TCodeEditor::insertFromMimeData(const QMimeData* Source) {
    if (!Source->hasText()) return;
    QTextCursor cursor = textCursor();
    line_pieces::InsertLines(cursor, Source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

// The text as the document holds it: no line break where two pieces of a line meet.
QMimeData* TCodeEditor::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(
        line_pieces::LinesBetween(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TCodeEditor::TellVisibleBlocks() {
    const int first = firstVisibleBlock().blockNumber();
    const int last = cursorForPosition(QPoint(0, viewport()->height() - 1)).blockNumber();
    emit VisibleBlocksChanged(first, std::max(first, last));
}
