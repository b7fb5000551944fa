#include "code_editor.h"

#include "bracket_match.h"

#include <QPainter>
#include <QTextBlock>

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

// The position in Text of the character Column counts to: a character outside the basic plane
// is two halves in the text and one column.
int TextIndexOfColumn(const QString& Text, int Column) {
    int index = 0;
    for (int column = 1; column < Column && index < Text.size(); ++column)
        index += Text[index].isHighSurrogate() && index + 1 < Text.size() ? 2 : 1;
    return std::min<int>(index, Text.size());
}

} // namespace

TCodeEditor::TCodeEditor(QWidget* Parent)
    : QPlainTextEdit(Parent), gutter_(new TLineNumberGutter(this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TCodeEditor::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEditor::UpdateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TCodeEditor::UpdateMarks);
    UpdateGutterWidth();
    UpdateMarks();
}

void TCodeEditor::SetErrorMarks(const QList<QTextEdit::ExtraSelection>& Marks) {
    errorMarks_ = Marks;
    UpdateMarks();
}

QTextCursor TCodeEditor::CharacterCursor(int Line, int Column) const {
    const QTextBlock block = document()->findBlockByNumber(Line - 1);
    if (!block.isValid()) return {};
    const QString text = block.text();
    const int index = TextIndexOfColumn(text, Column);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + index);
    if (index < text.size())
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
    const int digits = int(QString::number(std::max(1, blockCount())).size());
    return 14 + fontMetrics().horizontalAdvance(u'9') * digits;
}

void TCodeEditor::resizeEvent(QResizeEvent* Event) {
    QPlainTextEdit::resizeEvent(Event);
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
    const int right = gutter_->width() - 8, lineHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= Event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= Event->rect().top())
            painter.drawText(0, top, right, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

void TCodeEditor::UpdateGutterWidth() {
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
