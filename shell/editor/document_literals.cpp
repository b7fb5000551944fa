/*
 * Keeps a byte copy of the editor's lines and the literals found in it, both dropped when the line
 * model reports a change. References from Text() and Literals() therefore must not be held across
 * an edit. Editor positions become line offsets for lookups and are turned back for a write.
 */
#include "document_literals.h"

#include "lines_edit.h"

#include <QScopedValueRollback>

TDocumentLiterals::TDocumentLiterals(TLinesEdit& Editor) : QObject(&Editor), editor_(Editor) {
    connect(&editor_.Lines(), &TLineDocument::Changed, this, &TDocumentLiterals::LinesChanged);
}

const std::string& TDocumentLiterals::Text() {
    if (!text_) {
        const QString lines = editor_.Lines().AllLines();
        // One byte per UTF-16 unit keeps indexes equal to line offsets: in "é=1" the digit is at
        // 2, where UTF-8 would put it at 3.
        text_.emplace(size_t(lines.size()), '\x80');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].unicode() < 0x80) (*text_)[size_t(i)] = char(lines[i].unicode());
    }
    return *text_;
}

const std::vector<TLiteralPlace>& TDocumentLiterals::Literals() {
    if (!literals_) literals_ = FindLiterals(Text());
    return *literals_;
}

std::optional<TLiteralPlace> TDocumentLiterals::HoldingPosition(int Position) {
    return LiteralHolding(Literals(), size_t(editor_.Lines().OffsetOfPosition(Position)));
}

std::optional<TLiteralPlace> TDocumentLiterals::AtCaret(int Position) {
    return LiteralAtCaret(Literals(), size_t(editor_.Lines().OffsetOfPosition(Position)));
}

QString TDocumentLiterals::TextOf(const TLiteralPlace& Literal) {
    return QString::fromLatin1(Text().substr(Literal.Begin, Literal.End - Literal.Begin));
}

TLiteralPlace TDocumentLiterals::Write(TLiteralPlace Literal, const QString& Text, bool Continue) {
    if (TextOf(Literal) == Text) return Literal;
    TLineDocument& lines = editor_.Lines();
    const bool join = Continue && LastWrote(Literal.Begin);
    {
        // The change signal arrives during the replacement; the flag keeps LinesChanged() from
        // ending the run of writes.
        const QScopedValueRollback writing(writing_, true);
        lines.ReplaceLines(lines.PositionOfOffset(int(Literal.Begin)),
                           lines.PositionOfOffset(int(Literal.End)), Text, join);
    }
    lastWritten_ = Literal.Begin;
    // Writing "10" over a literal at 4 to 5 returns 4 to 6.
    return {Literal.Begin, Literal.Begin + size_t(Text.size()), Literal.SignAllowed};
}

// Any change forgets the literals found; one that no write made ends the run of writes.
void TDocumentLiterals::LinesChanged() {
    text_.reset();
    literals_.reset();
    if (!writing_) lastWritten_.reset();
}
