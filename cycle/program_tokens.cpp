/*
 * Cuts a prepared text into adjoining tokens in one pass. The first character picks the kind, and
 * the method for that kind moves the shared position past the token by at least one character, so
 * the loop ends and skips nothing.
 */
#include "program_tokens.h"

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

bool IsLetter(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

class TReader {
public:
    explicit TReader(std::string_view Text) : text_(Text) {}

    std::vector<TToken> Run() {
        std::vector<TToken> tokens;
        while (at_ < text_.size()) {
            const size_t begin = at_;
            const TTokenKind kind = Read();
            tokens.push_back({kind, begin, at_});
        }
        return tokens;
    }

private:
    // A zero past the end is no digit, letter or sign, so callers look ahead without a bounds
    // check.
    char Char(size_t At) const { return At < text_.size() ? text_[At] : '\0'; }

    TTokenKind Read() {
        const char c = text_[at_];
        if (IsDigit(c) || (c == '.' && IsDigit(Char(at_ + 1)))) return Number();
        if (IsLetter(c)) return Name();
        if (c == '"') {
            ++at_;
            Quoted('"');
            return TTokenKind::String;
        }
        if (c == '#') return Directive();
        ++at_;
        return TTokenKind::Character;
    }

    TTokenKind Number() {
        SkipDigits();
        if (Char(at_) == '.') {
            ++at_;
            SkipDigits();
        }
        // An exponent needs a digit: "2e+x" is the number 2 and the name e.
        size_t digits = at_ + 1;
        // In "1.5e-3" digits moves past the sign to the 3, and only then does at_ follow.
        if (Char(digits) == '+' || Char(digits) == '-') ++digits;
        if ((Char(at_) == 'e' || Char(at_) == 'E') && IsDigit(Char(digits))) {
            at_ = digits;
            SkipDigits();
        }
        return TTokenKind::Number;
    }

    TTokenKind Name() {
        while (IsLetter(Char(at_)) || IsDigit(Char(at_))) ++at_;
        return TTokenKind::Name;
    }

    TTokenKind Directive() {
        ++at_;
        if (IsLetter(Char(at_))) Name();
        if (Char(at_) == '(') {
            ++at_;
            Quoted(')');
        }
        return TTokenKind::Directive;
    }

    // Up to and past Stop, or to the end.
    void Quoted(char Stop) {
        while (at_ < text_.size() && text_[at_] != Stop) at_ += text_[at_] == '@' ? 2 : 1;
        // An "@" as the last character steps two and lands past the end, so the position is
        // brought back to the size.
        at_ = std::min(at_ + 1, text_.size());
    }

    void SkipDigits() {
        while (IsDigit(Char(at_))) ++at_;
    }

    std::string_view text_;
    size_t at_ = 0;
};

} // namespace

std::vector<TToken> ReadTokens(std::string_view Prepared) {
    return TReader(Prepared).Run();
}

// In "a-2" the name before the minus ends an operand; in "(-2" the parenthesis does not, so the
// minus negates.
bool EndsOperand(const TToken& Token, std::string_view Prepared) {
    return Token.Kind != TTokenKind::Character || Prepared[Token.Begin] == ')';
}
