// A copy of the editor's text kept up to date edit by edit, as a marked editor text. Handing it
// on shares it without copying, so that a keystroke in a large document does not read the whole
// document out of the editor; the conversion to bytes can then run on another thread. It also
// counts the lines, which the editor's blocks do not tell.
#pragma once

#include <QObject>
#include <QString>

#include <utility>

class QTextDocument;

class TEditorTextCopy : public QObject {
    Q_OBJECT

public:
    explicit TEditorTextCopy(QTextDocument& Document);

    /// The marked text (see MarkedEditorText) as the document holds it now.
    const QString& Text() const { return text_; }
    int LineCount() const { return lineCount_; }
    /// The number of the line in which Position stands, from 1.
    int LineAt(int Position) const;
    /// Where line Line (from 1) starts, or -1 after the last line.
    int LineStart(int Line) const;
    /// Where the line in which Position stands starts, and where the next one starts (the text's
    /// end after the last line).
    std::pair<int, int> LineAround(int Position) const;

signals:
    /// The copy follows a change of the document.
    void Changed();

private:
    void Update(int Position, int Removed, int Added);
    void Read();
    void MarkBreaks(int Begin, int End);
    qsizetype LineBreaks(qsizetype Begin, qsizetype End) const;

    QTextDocument& document_;
    QString text_;
    int lineCount_ = 1;
    // The last line asked for: the gutter asks for the same one at every paint.
    mutable int askedPosition_ = -1;
    mutable int askedLine_ = 0;
};
