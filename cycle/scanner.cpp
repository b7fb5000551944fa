#include "scanner.h"

namespace {

bool IsLineBreak(char C) {
    return C == '\r' || C == '\n';
}

// One pass over one text. Only the state outlives it: a pass stops at a line's end, where no
// two-character closer is half read.
class TScan {
public:
    TScan(std::string_view Text, TScanState& State, TScanSink& Sink)
        : text_(Text), state_(State), sink_(Sink) {}

    void Run() {
        for (size_t i = 0; i < text_.size(); ++i) i = Step(i);
    }

private:
    // Returns the offset of the last character consumed: a line comment takes "\r\n" whole.
    size_t Step(size_t i) {
        const char c = text_[i];
        switch (state_.Mode) {
        case TScanMode::Code: Code(i, c); return i;
        case TScanMode::String: String(i, c); return i;
        case TScanMode::StringEscape: StringEscape(i, c); return i;
        case TScanMode::LineComment: return LineComment(i, c);
        default: BlockComment(i, c); return i;
        }
    }

    void Code(size_t i, char c) {
        std::string& joinable = state_.Joinable;
        const char last = joinable.empty() ? '\0' : joinable.back();
        if ((c == '*' && last != '\0') || (c == '/' && last == '/')) {
            joinable.pop_back();
            Open(i, true,
                 c == '/'      ? TScanMode::LineComment
                 : last == '(' ? TScanMode::ParenComment
                               : TScanMode::SlashComment);
        } else if (c == '\'' || c == '{') {
            Open(i, false, c == '{' ? TScanMode::BraceComment : TScanMode::LineComment);
        } else if (c == '"') {
            joinable.clear();
            state_.Mode = TScanMode::String;
            sink_.Kept(i, true);
        } else {
            if (c == '(' || c == '/')
                joinable.push_back(c);
            else
                joinable.clear();
            sink_.Kept(i, false);
        }
    }

    void Open(size_t i, bool joined, TScanMode mode) {
        state_.Mode = mode;
        previous_ = text_[i]; // a two-character closer may begin with it: "(*)" is a comment
        sink_.CommentOpened(i, joined);
    }

    void String(size_t i, char c) {
        if (c == '"') state_.Mode = TScanMode::Code;
        if (c == '@') state_.Mode = TScanMode::StringEscape;
        sink_.Kept(i, true);
    }

    // The parser reads the prepared text, where a string's line breaks are gone, so "@" makes
    // the next character that survives preparation literal.
    void StringEscape(size_t i, char c) {
        if (!IsDroppedInString(c)) state_.Mode = TScanMode::String;
        sink_.Kept(i, true);
    }

    size_t LineComment(size_t i, char c) {
        size_t last = i;
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++last;
        if (IsLineBreak(c)) state_.Mode = TScanMode::Code; // the line break goes with it
        sink_.CommentGoesOn(i, last + 1);
        return last;
    }

    void BlockComment(size_t i, char c) {
        const bool closes =
            state_.Mode == TScanMode::BraceComment
                ? c == '}'
                : previous_ == '*' && c == (state_.Mode == TScanMode::ParenComment ? ')' : '/');
        if (closes) state_.Mode = TScanMode::Code;
        previous_ = c;
        sink_.CommentGoesOn(i, i + 1);
    }

    std::string_view text_;
    TScanState& state_;
    TScanSink& sink_;
    char previous_ = '\0';
};

} // namespace

bool InBlockComment(const TScanState& State) {
    return State.Mode >= TScanMode::ParenComment;
}

void ScanText(std::string_view Text, TScanState& State, TScanSink& Sink) {
    TScan(Text, State, Sink).Run();
}

void EndLine(TScanState& State) {
    switch (State.Mode) {
    case TScanMode::Code: State.Joinable.clear(); break; // the line break stays between
    case TScanMode::LineComment: State.Mode = TScanMode::Code; break;
    default: break; // strings and block comments go on over the line break
    }
}

void TSpanCollector::Kept(size_t Offset, bool InString) {
    Add(InString ? TSpanKind::String : TSpanKind::Code, Offset, Offset + 1);
}

// The joined character is the last kept one, so only comments stand between it and the opener.
void TSpanCollector::CommentOpened(size_t Offset, bool Joined) {
    size_t begin = Offset;
    if (Joined) {
        if (!Spans.empty() && Spans.back().Kind == TSpanKind::Comment) Spans.pop_back();
        begin = 0; // the joined character lies before this text
        if (!Spans.empty()) {
            begin = --Spans.back().End;
            if (Spans.back().Begin == begin) Spans.pop_back();
        }
    }
    Add(TSpanKind::Comment, begin, Offset + 1);
}

void TSpanCollector::CommentGoesOn(size_t Begin, size_t End) {
    Add(TSpanKind::Comment, Begin, End);
}

void TSpanCollector::Add(TSpanKind Kind, size_t Begin, size_t End) {
    if (!Spans.empty() && Spans.back().Kind == Kind && Spans.back().End == Begin)
        Spans.back().End = End;
    else
        Spans.push_back({Kind, Begin, End});
}
