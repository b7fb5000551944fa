// A plain-text editor that holds its lines as line_pieces lays them out in blocks, and shows
// and edits them as lines: Enter, Backspace, Delete, the arrows, a triple click, copying and
// pasting never see where a long line's pieces meet or which lines share a block.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>

class TEditorTextCopy;

class TLinesEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TLinesEdit(QWidget* Parent = nullptr);

    /// The editor's text, kept up to date edit by edit.
    const TEditorTextCopy& TextCopy() const { return *textCopy_; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void insertFromMimeData(const QMimeData* Source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    bool DeleteAcrossPieces(const QKeyEvent* Event);
    void StepOverPieceBreak(int Before, const QKeyEvent* Event);
    void SelectLineAt(int Position);

    TEditorTextCopy* textCopy_;
    // A press soon after a double click, where it was, is a triple click.
    QElapsedTimer sinceDoubleClick_;
    QPointF doubleClickPoint_;
};
