#include "source_preparation.h"

namespace {

struct CommentKind {
    std::string_view Opener;
    std::string_view Closer;
};

// Removed in this order: "'" comments must be gone before ":=" brings in "'", and brace
// comments before "<=" and ">=" bring in "{" and "}".
constexpr CommentKind kComments[] = {
    {"//", "\r\n"}, {"(*", "*)"}, {"'", "\r\n"}, {"/*", "*/"}, {"{", "}"},
};

struct Replacement {
    std::string_view Written;
    char By;
};

constexpr Replacement kReplacements[] = {{":=", '\''}, {"<=", '{'}, {">=", '}'}, {"<>", '!'}};

// Tails are one or two characters long.
bool EndsWith(const std::string& Text, std::string_view Tail) {
    const size_t n = Text.size();
    if (n < Tail.size() || Text[n - 1] != Tail.back()) return false;
    return Tail.size() == 1 || Text[n - 2] == Tail[0];
}

// Out always holds the text in front of the scan position as it stands after the removals so
// far, so the scan sees what cutting each comment out in place would leave, in linear time:
// the characters on both sides of a removed comment meet and may form a new opener.
void RemoveComments(const std::string& In, std::string& Out, CommentKind Kind) {
    Out.clear();
    bool inString = false;
    bool inComment = false;
    size_t start = 0;
    for (char c : In) {
        Out.push_back(c);
        if (inComment) {
            // Looked for only after the opener's last character, which a two-character closer
            // may share: "(*)" is a complete comment.
            if (EndsWith(Out, Kind.Closer)) {
                Out.resize(start);
                inComment = false;
            }
        } else if (c == '"') {
            inString = !inString;
        } else if (!inString && EndsWith(Out, Kind.Opener)) {
            inComment = true;
            start = Out.size() - Kind.Opener.size();
        }
    }
    // A comment still open at the end stays in the text, for the parser to reject.
}

void ReplacePairs(const std::string& In, std::string& Out, Replacement Pair) {
    Out.clear();
    bool inString = false;
    for (char c : In) {
        if (c == '"') {
            inString = !inString;
        } else if (!inString && !Out.empty() && Out.back() == Pair.Written[0] &&
                   c == Pair.Written[1]) {
            Out.back() = Pair.By;
            continue;
        }
        Out.push_back(c);
    }
}

} // namespace

void PrepareSource(std::string& Text) {
    std::string scratch;
    scratch.reserve(Text.size());
    for (const CommentKind& kind : kComments) {
        RemoveComments(Text, scratch, kind);
        Text.swap(scratch);
    }
    for (const Replacement& pair : kReplacements) {
        ReplacePairs(Text, scratch, pair);
        Text.swap(scratch);
    }
}

std::string Clear(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        const auto code = static_cast<unsigned char>(c);
        if (code == 0 || code > 32) out.push_back(c);
    }
    return out;
}

void DropFinalSemicolon(std::string& Text) {
    if (!Text.empty() && Text.back() == ';') Text.pop_back();
}

std::string PrepareProgram(std::string_view Text) {
    std::string source(Text);
    PrepareSource(source);
    std::string program = Clear(source);
    DropFinalSemicolon(program);
    return program;
}
