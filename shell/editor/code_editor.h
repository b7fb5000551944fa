// The program editor: a plain-text editor with the line numbers in a gutter, the caret's line
// tinted, the parenthesis that matches the one at the caret marked, and its numbers scrubbed
// with Alt.
#pragma once

#include "lines_edit.h"

#include <QList>
#include <QTextEdit>
#include <QTimer>

#include <vector>

class TDocumentLiterals;
class TNumberScrubber;

class TCodeEditor : public TLinesEdit {
    Q_OBJECT

public:
    explicit TCodeEditor(QWidget* Parent = nullptr);

    /// Marks shown together with the editor's own, such as the underline of an error; they
    /// replace the marks given before.
    void SetErrorMarks(const QList<QTextEdit::ExtraSelection>& Marks);
    /// A cursor that selects the character at Line and Column (from 1; the column counts
    /// characters). Past the line's end it selects nothing and stands at the end; it is null
    /// for a line that does not exist.
    QTextCursor CharacterCursor(int Line, int Column) const;
    /// Selects that character and scrolls it into view.
    void SelectCharacter(int Line, int Column);
    int GutterWidth() const;
    /// The number literals of the lines, which scrubbing and the sliders change.
    TDocumentLiterals& Literals() { return *literals_; }
    TNumberScrubber& Scrubber() { return *scrubber_; }

signals:
    /// The palette changed, to a dark one for instance: the highlighter chooses its colours anew.
    void PaletteChanged(const QPalette& Palette);
    /// The blocks from First to Last (numbers from 0) are in view now, after a scroll or a resize.
    void VisibleBlocksChanged(int First, int Last);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    friend class TLineNumberGutter;
    void PaintGutter(QPaintEvent* Event);
    void PaintLineNumbers(QPainter& Painter, const QTextBlock& Block,
                          const std::vector<int>& Starts, int Top, int Line);
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& Rect, int Dy);
    void UpdateMarks();
    QTextEdit::ExtraSelection CurrentLineMark() const;
    QList<QTextEdit::ExtraSelection> BracketMarks() const;
    void TellVisibleBlocks();

    QWidget* gutter_;
    TDocumentLiterals* literals_;
    TNumberScrubber* scrubber_;
    QList<QTextEdit::ExtraSelection> errorMarks_;
    // Scrolling and resizing tell what is in view once the editor has settled.
    QTimer visibleBlocksTimer_;
};
