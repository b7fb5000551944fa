/*
 * Draws line numbers and background marks for a plain-text editor and keeps them in step with it:
 * changes of the line model resize the gutter, update requests scroll or repaint it, and caret
 * moves, new error marks and palette changes rebuild the marks. The gutter is a child widget lying
 * over the left viewport margin, so both take their width from GutterWidth(). A block may hold
 * several short lines or one piece of a long line, so numbers come from the line model and not
 * from block numbers.
 */
#include "code_editor.h"

#include "bracket_match.h"
#include "document_literals.h"
#include "line_document.h"
#include "number_scrubber.h"

#include <QPainter>
#include <QTextBlock>

#include <algorithm>

// Holds no state of its own: size and painting come from the editor, which is also its parent and
// so outlives it.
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

} // namespace

TCodeEditor::TCodeEditor(QWidget* Parent)
    : TLinesEdit(Parent), gutter_(new TLineNumberGutter(this)),
      literals_(new TDocumentLiterals(*this)), scrubber_(new TNumberScrubber(*this, *literals_)) {
    connect(&Lines(), &TLineDocument::Changed, this, &TCodeEditor::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEditor::UpdateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TCodeEditor::UpdateMarks);
    visibleBlocksTimer_.setSingleShot(true);
    connect(&visibleBlocksTimer_, &QTimer::timeout, this, &TCodeEditor::TellVisibleBlocks);
    // The editor moves its scroll bar without a signal; it reports its scrolling as an update.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& Rect, int Dy) {
        // Restarting a single-shot timer of zero length folds a burst of updates into one signal,
        // sent when control is back in the event loop. An update that covers the whole viewport
        // counts too, as what is in view may have changed without a scroll distance.
        if (Dy != 0 || Rect.contains(viewport()->rect())) visibleBlocksTimer_.start(0);
    });
    UpdateGutterWidth();
    UpdateMarks();
}

void TCodeEditor::SetErrorMarks(const QList<QTextEdit::ExtraSelection>& Marks) {
    // Kept because setExtraSelections() replaces the whole list, and UpdateMarks() builds that
    // list anew at each caret move.
    errorMarks_ = Marks;
    UpdateMarks();
}

QTextCursor TCodeEditor::CharacterCursor(int Line, int Column) const {
    const int start = Lines().LineStart(Line);
    if (start < 0) return {};
    QTextCursor cursor(document());
    cursor.setPosition(Lines().ColumnPosition(start, Column));
    // At a line's end the next character is the break; selecting it would reach into the following
    // line.
    if (!Lines().IsLineEnd(cursor.position()))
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
    const int digits = int(QString::number(Lines().LineCount()).size());
    // PaintLineNumbers() ends the numbers 8 pixels before the right edge, which leaves 6 of the 14
    // on the left of the longest one. Going from 99 to 100 lines widens the gutter by one digit.
    return 14 + fontMetrics().horizontalAdvance(u'9') * digits;
}

void TCodeEditor::resizeEvent(QResizeEvent* Event) {
    TLinesEdit::resizeEvent(Event);
    visibleBlocksTimer_.start(0);
    const QRect contents = contentsRect();
    gutter_->setGeometry(contents.left(), contents.top(), GutterWidth(), contents.height());
}

void TCodeEditor::changeEvent(QEvent* Event) {
    TLinesEdit::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) UpdateGutterWidth();
    if (Event->type() != QEvent::PaletteChange) return;
    // The marks carry colours computed from the old palette, so they have to be built again.
    UpdateMarks();
    emit PaletteChanged(palette());
}

void TCodeEditor::PaintGutter(QPaintEvent* Event) {
    QPainter painter(gutter_);
    painter.fillRect(Event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // The number of the last line that begins before the block.
    int line = Lines().LineAt(block.position()) - (TLineDocument::ContinuesLine(block) ? 0 : 1);
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= Event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        const std::vector<int> starts = TLineDocument::LineStartsIn(block);
        if (block.isVisible() && bottom >= Event->rect().top())
            PaintLineNumbers(painter, block, starts, top, line);
        line += int(starts.size());
        block = block.next();
        top = bottom;
    }
}

// A number beside every row of Block where a line begins, Starts; the rows of a line's pieces
// and of a line that wraps have none. Line is the number of the line before the first of them.
void TCodeEditor::PaintLineNumbers(QPainter& Painter, const QTextBlock& Block,
                                   const std::vector<int>& Starts, int Top, int Line) {
    const QTextLayout* layout = Block.layout();
    const int right = gutter_->width() - 8, lineHeight = fontMetrics().height();
    auto start = Starts.begin();
    for (int index = 0; index < layout->lineCount() && start != Starts.end(); ++index) {
        const QTextLine row = layout->lineAt(index);
        // Starts are offsets in the block's text, as are row starts. With starts 0 and 3, rows at
        // 0 and 3 get numbers, while a row that wrapping begins at 60 matches none and is skipped.
        if (row.textStart() != *start) continue;
        ++start;
        Painter.drawText(0, Top + qRound(row.y()), right, lineHeight, Qt::AlignRight,
                         QString::number(++Line));
    }
}

void TCodeEditor::UpdateGutterWidth() {
    // Runs after each change of the text, while the width changes only with the digit count or the
    // font; the early return spares a new layout of the viewport.
    if (viewportMargins().left() == GutterWidth()) return;
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect contents = contentsRect();
    gutter_->setGeometry(contents.left(), contents.top(), GutterWidth(), contents.height());
}

void TCodeEditor::UpdateGutter(const QRect& Rect, int Dy) {
    // A scroll moves the pixels already painted by the same distance as the text, so just the
    // uncovered strip needs painting.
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
    // This is a copy of the editor's cursor, so the user's selection stays. Without a selection,
    // the full-width property tints the caret's row instead of the selected range.
    cursor.clearSelection();
    QTextEdit::ExtraSelection mark = Mark(cursor, Tint(palette(), 40));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    return mark;
}

// The parenthesis before the caret first, as after typing ")", then the one after it.
QList<QTextEdit::ExtraSelection> TCodeEditor::BracketMarks() const {
    const int caret = textCursor().position();
    // In "f(x)" with the caret at 4, position 3 is tried first and pairs with 1, so both get marks
    // and position 4 is not looked at. At caret 0 the first candidate is -1 and is skipped.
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

void TCodeEditor::TellVisibleBlocks() {
    const int first = firstVisibleBlock().blockNumber();
    // Asks for the block at the viewport's bottom left pixel; the maximum below keeps the range
    // from running backwards.
    const int last = cursorForPosition(QPoint(0, viewport()->height() - 1)).blockNumber();
    emit VisibleBlocksChanged(first, std::max(first, last));
}
