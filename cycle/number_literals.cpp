#include "number_literals.h"

#include "scanner.h"

#include <algorithm>
#include <string>

namespace {

// Where a comment opens that is still open at the text's end: preparation keeps it as code,
// but the user sees a comment.
class TOpenComment final : public TScanSink {
public:
    size_t OpenedAt = std::string::npos;

    void Kept(size_t Offset, bool) override { lastKept_ = Offset; }
    // A joined opener begins with the character last kept.
    void CommentOpened(size_t Offset, bool Joined) override {
        OpenedAt = Joined ? lastKept_ : Offset;
    }
    void CommentGoesOn(size_t, size_t) override {}

private:
    size_t lastKept_ = 0;
};

size_t OpenCommentStart(std::string_view Text) {
    TScanState state;
    TOpenComment sink;
    ScanText(Text, state, sink);
    return InBlockComment(state) ? sink.OpenedAt : Text.size();
}

bool OnlyBlanks(std::string_view Text) {
    return std::all_of(Text.begin(), Text.end(), IsBlankOrControl);
}

// The number token at Index as a literal of the source, if it is written in one piece.
std::optional<TLiteralPlace> PlaceOf(const TPreparedProgram& Program,
                                     const std::vector<TToken>& Tokens, size_t Index,
                                     std::string_view Source) {
    const TToken& number = Tokens[Index];
    const size_t begin = Program.SourceOffset[number.Begin];
    const size_t end = Program.SourceOffset[number.End - 1] + 1;
    if (end - begin != number.End - number.Begin) return std::nullopt;
    const std::string_view prepared = Program.Text;
    const auto is = [&](size_t At, std::string_view Text) {
        return prepared.substr(Tokens[At].Begin, Tokens[At].End - Tokens[At].Begin) == Text;
    };
    const bool minus = Index > 0 && is(Index - 1, "-");
    // What stands in front of the minuses would take the literal in once they went: a point,
    // as in ". -5", or the "e" after a number, as in "1e -5".
    size_t minuses = Index;
    while (minuses > 0 && is(minuses - 1, "-")) --minuses;
    const bool exponentBefore = minuses > 1 && Tokens[minuses - 2].Kind == TTokenKind::Number &&
                                (is(minuses - 1, "e") || is(minuses - 1, "E"));
    if (minuses > 0 && (is(minuses - 1, ".") || exponentBefore)) return std::nullopt;
    // The token in front of the literal, or of its minus, tells what a minus there does.
    const size_t first = minus ? Index - 1 : Index;
    const bool afterOperand = first > 0 && EndsOperand(Tokens[first - 1], prepared);
    if (!minus) return TLiteralPlace{begin, end, !afterOperand};
    if (afterOperand) return TLiteralPlace{begin, end, true}; // it subtracts
    const size_t sign = Program.SourceOffset[Tokens[Index - 1].Begin];
    if (!OnlyBlanks(Source.substr(sign + 1, begin - sign - 1)))
        return TLiteralPlace{begin, end, false};
    return TLiteralPlace{sign, end, true};
}

} // namespace

std::vector<TLiteralPlace> FindLiterals(std::string_view Text) {
    const TPreparedProgram program = PrepareMappedProgram(Text);
    return FindLiterals(Text, program, ReadTokens(program.Text));
}

std::vector<TLiteralPlace> FindLiterals(std::string_view Text, const TPreparedProgram& Program,
                                        const std::vector<TToken>& Tokens) {
    const size_t commentFrom = OpenCommentStart(Text);
    std::vector<TLiteralPlace> literals;
    for (size_t i = 0; i < Tokens.size(); ++i) {
        if (Tokens[i].Kind != TTokenKind::Number) continue;
        const std::optional<TLiteralPlace> place = PlaceOf(Program, Tokens, i, Text);
        if (place && place->End <= commentFrom) literals.push_back(*place);
    }
    return literals;
}

std::optional<TLiteralPlace> LiteralHolding(const std::vector<TLiteralPlace>& Literals,
                                            size_t Offset) {
    const auto after = std::upper_bound(
        Literals.begin(), Literals.end(), Offset,
        [](size_t offset, const TLiteralPlace& literal) { return offset < literal.End; });
    if (after == Literals.end() || after->Begin > Offset) return std::nullopt;
    return *after;
}

std::optional<TLiteralPlace> LiteralAtCaret(const std::vector<TLiteralPlace>& Literals,
                                            size_t Offset) {
    if (auto holding = LiteralHolding(Literals, Offset)) return holding;
    if (Offset > 0) return LiteralHolding(Literals, Offset - 1);
    return std::nullopt;
}
