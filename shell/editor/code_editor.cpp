#include "code_editor.h"

#include "bracket_match.h"
#include "editor_text_copy.h"
#include "line_pieces.h"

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

} // namespace

TCodeEditor::TCodeEditor(QWidget* Parent)
    : TLinesEdit(Parent), gutter_(new TLineNumberGutter(this)) {
    connect(&TextCopy(), &TEditorTextCopy::Changed, this, &TCodeEditor::UpdateGutterWidth);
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
    const int start = TextCopy().LineStart(Line);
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
    const int digits = int(QString::number(TextCopy().LineCount()).size());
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
    UpdateMarks();
    emit PaletteChanged(palette());
}

void TCodeEditor::PaintGutter(QPaintEvent* Event) {
    QPainter painter(gutter_);
    painter.fillRect(Event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int line = TextCopy().LineAt(block.position());
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= Event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        const QString text = block.text();
        if (block.isVisible() && bottom >= Event->rect().top())
            PaintLineNumbers(painter, block, text, top, line);
        line += int(text.count(line_pieces::LineBreakInBlock));
        block = block.next();
        line += block.isValid() && !line_pieces::ContinuesLine(block) ? 1 : 0;
        top = bottom;
    }
}

// A number beside every row of the block that begins a line; Line is the number of the line in
// which the block begins.
void TCodeEditor::PaintLineNumbers(QPainter& Painter, const QTextBlock& Block, const QString& Text,
                                   int Top, int Line) {
    const QTextLayout* layout = Block.layout();
    const int right = gutter_->width() - 8, lineHeight = fontMetrics().height();
    for (int index = 0, at = 0; index < layout->lineCount(); ++index) {
        const QTextLine row = layout->lineAt(index);
        const bool begins = index == 0 ? !line_pieces::ContinuesLine(Block)
                                       : Text[row.textStart() - 1] == line_pieces::LineBreakInBlock;
        for (; at < row.textStart(); ++at) Line += Text[at] == line_pieces::LineBreakInBlock;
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

void TCodeEditor::TellVisibleBlocks() {
    const int first = firstVisibleBlock().blockNumber();
    const int last = cursorForPosition(QPoint(0, viewport()->height() - 1)).blockNumber();
    emit VisibleBlocksChanged(first, std::max(first, last));
}
