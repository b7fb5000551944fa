// A copy of the editor's text kept up to date edit by edit, as a marked editor text. Handing it
// on shares it without copying, so that a keystroke in a large document does not read the whole
// document out of the editor; the conversion to bytes can then run on another thread.
#pragma once

#include <QObject>
#include <QString>

class QTextDocument;

class TEditorTextCopy : public QObject {
    Q_OBJECT

public:
    explicit TEditorTextCopy(QTextDocument& Document);

    /// The marked text (see MarkedEditorText) as the document holds it now.
    const QString& Text() const { return text_; }

private:
    void Update(int Position, int Removed, int Added);
    void MarkBreaks(int Begin, int End);

    QTextDocument& document_;
    QString text_;
};
