// A plain-text editor that holds lines, as TLineDocument lays them out in blocks, and shows and
// edits them as lines: Enter, Backspace, Delete, the arrows, a triple click, copying and pasting
// never see where a long line's pieces meet or which lines share a block. The editor's own text
// functions, which would see blocks, are hidden: lines are read and put in through Lines() and
// the functions here.
#pragma once

#include "line_document.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

class TLinesEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TLinesEdit(QWidget* Parent = nullptr);

    /// The editor's lines, kept up to date edit by edit.
    TLineDocument& Lines() { return *lines_; }
    const TLineDocument& Lines() const { return *lines_; }
    /// Puts Lines in at the caret as one edit, replacing the selection, and shows the caret.
    void InsertLines(QStringView Lines);
    /// The selected lines, "\n" between them.
    QString SelectedLines() const;
    /// The occurrence of Text after From (before it, searching backward); null when there is none.
    QTextCursor Find(const QString& Text, const QTextCursor& From,
                     QTextDocument::FindFlags Flags) const;
    bool IsModified() const;
    void SetModified(bool Modified);
    bool IsUndoAvailable() const;
    bool IsRedoAvailable() const;

protected:
    using QPlainTextEdit::document;
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void insertFromMimeData(const QMimeData* Source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // They read and write blocks, not lines.
    using QPlainTextEdit::appendHtml;
    using QPlainTextEdit::appendPlainText;
    using QPlainTextEdit::find;
    using QPlainTextEdit::insertPlainText;
    using QPlainTextEdit::setDocument;
    using QPlainTextEdit::setPlainText;
    using QPlainTextEdit::toPlainText;

    // The highlighter colours the document's blocks.
    friend class TSyntaxHighlighter;

    bool DeleteAcrossPieces(const QKeyEvent* Event);
    void StepOverPieceBreak(int Before, const QKeyEvent* Event);
    void SelectLineAt(int Position);

    TLineDocument* lines_;
    // A press soon after a double click, where it was, is a triple click.
    QElapsedTimer sinceDoubleClick_;
    QPointF doubleClickPoint_;
};
