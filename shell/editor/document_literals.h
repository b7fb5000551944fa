// The number literals of an editor's lines, which a drag over a number and the sliders change:
// found when asked after each change of the lines, and written back through the line model as
// one edit, or as part of the edit that wrote the same literal last, so that a gesture is one
// undo step. Places are offsets in the lines as TLineDocument::AllLines() gives them.
#pragma once

#include "number_literals.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class TLinesEdit;

class TDocumentLiterals : public QObject {
    Q_OBJECT

public:
    explicit TDocumentLiterals(TLinesEdit& Editor);

    /// The lines as the literal functions read them: one byte for each character, a character
    /// beyond ASCII as a byte that means nothing to the language.
    const std::string& Text();
    const std::vector<TLiteralPlace>& Literals();
    /// The literal that holds the character at Position of the editor.
    std::optional<TLiteralPlace> HoldingPosition(int Position);
    /// The literal that a caret at Position of the editor stands in or next to.
    std::optional<TLiteralPlace> AtCaret(int Position);
    /// The literal's text, its minus included.
    QString TextOf(const TLiteralPlace& Literal);

    /// Puts Text in Literal's place and returns the new place. When Continue and the last
    /// change of the lines wrote this literal, the write joins that change's undo step.
    /// Literal is a copy: the place it came from may change with the lines.
    TLiteralPlace Write(TLiteralPlace Literal, const QString& Text, bool Continue);
    /// Whether the last change of the lines wrote the literal that begins at Begin.
    bool LastWrote(size_t Begin) const { return lastWritten_ == Begin; }
    /// Set while a write changes the lines.
    bool Writing() const { return writing_; }

private:
    void LinesChanged();

    TLinesEdit& editor_;
    std::optional<std::string> text_;
    std::optional<std::vector<TLiteralPlace>> literals_;
    bool writing_ = false;
    std::optional<size_t> lastWritten_;
};
