// The program editor: a plain-text editor with the line numbers in a gutter, the caret's line
// tinted and the parenthesis that matches the one at the caret marked.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

class TEditorTextCopy;

class TCodeEditor : public QPlainTextEdit {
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
    /// The editor's text, kept up to date edit by edit.
    const TEditorTextCopy& TextCopy() const { return *textCopy_; }

signals:
    /// The palette changed, to a dark one for instance: the highlighter chooses its colours anew.
    void PaletteChanged(const QPalette& Palette);
    /// The blocks from First to Last (numbers from 0) are in view now, after a scroll or a resize.
    void VisibleBlocksChanged(int First, int Last);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void insertFromMimeData(const QMimeData* Source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    friend class TLineNumberGutter;
    void PaintGutter(QPaintEvent* Event);
    void UpdateGutterWidth();
    void PaintLineNumbers(QPainter& Painter, const QTextBlock& Block, int Top, int Line);
    void UpdateGutter(const QRect& Rect, int Dy);
    void UpdateMarks();
    QTextEdit::ExtraSelection CurrentLineMark() const;
    QList<QTextEdit::ExtraSelection> BracketMarks() const;
    bool DeleteAcrossPieces(const QKeyEvent* Event);
    void StepOverPieceBreak(int Before, const QKeyEvent* Event);
    void TellVisibleBlocks();
    void SelectLineAt(int Position);

    TEditorTextCopy* textCopy_;
    QWidget* gutter_;
    QList<QTextEdit::ExtraSelection> errorMarks_;
    // Scrolling and resizing tell what is in view once the editor has settled.
    QTimer visibleBlocksTimer_;
    // A press soon after a double click, where it was, is a triple click.
    QElapsedTimer sinceDoubleClick_;
    QPointF doubleClickPoint_;
};
