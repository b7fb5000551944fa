#include "source_preparation.h"

#include "scanner.h"

#include <algorithm>
#include <iterator>

namespace {

struct TReplacement {
    std::string_view Written;
    char By;
};

constexpr TReplacement kReplacements[] = {{":=", '\''}, {"<=", '{'}, {">=", '}'}, {"<>", '!'}};

constexpr size_t kNone = std::string::npos;

// Characters [Begin, End) of a text.
struct TStretch {
    size_t Begin;
    size_t End;
};

// A text with the source offset of each of its characters, as preparation makes it.
struct TMappedText {
    std::string Text;
    TPositionMap SourceOffset;
};

// What the scan keeps, blanks and control characters still in, and where in it the string
// constants stand, in order.
struct TKeptText {
    TMappedText Program;
    std::vector<TStretch> Strings;
};

// Writes what the scan keeps, with its source offsets. A pair is replaced when its second
// character meets the first as the last one written, so pairs join across removed comments.
// Replacing left to right gives what the four replacement scans one after the other give, but
// for "<>=", where the scan of ">=" comes first.
class TPreparation final : public TScanSink {
public:
    TPreparation(std::string_view Source, const std::function<void()>& Checkpoint)
        : source_(Source), checkpoint_(Checkpoint) {
        out_.Text.reserve(Source.size());
        out_.SourceOffset.reserve(Source.size() + 1);
    }

    void Kept(size_t Offset, bool InString) override {
        if (checkpoint_ && ++keptSinceCheckpoint_ == CheckpointEvery) {
            keptSinceCheckpoint_ = 0;
            checkpoint_();
        }
        if (InString)
            PushInString(Offset);
        else
            Code(Offset);
    }

    void CommentOpened(size_t Offset, bool Joined) override {
        openFrom_ = Offset;
        joined_ = kNone;
        if (!Joined) return;
        joined_ = out_.SourceOffset.back();
        out_.Text.pop_back();
        out_.SourceOffset.pop_back();
    }

    void CommentGoesOn(size_t, size_t) override {}

    // A comment still open at the end stays in the text, for the parser to reject. It counts as
    // code: a quote in it opens no string constant, and its blanks go.
    TKeptText Finish(bool CommentOpen) {
        if (CommentOpen) {
            if (joined_ != kNone) Code(joined_);
            for (size_t i = openFrom_; i < source_.size(); ++i) Code(i);
        }
        return {std::move(out_), std::move(strings_)};
    }

private:
    void Code(size_t offset) {
        const char c = source_[offset];
        std::string& text = out_.Text;
        if (c == '=' && notEqualAt_ == text.size()) {
            text.back() = '<';
            Push('}', greater_);
            notEqualAt_ = kNone;
            return;
        }
        const char before = text.empty() ? '\0' : text.back();
        for (const TReplacement& pair : kReplacements) {
            if (before != pair.Written[0] || c != pair.Written[1]) continue;
            text.back() = pair.By;
            if (pair.By == '!') {
                notEqualAt_ = text.size();
                greater_ = offset;
            }
            return;
        }
        Push(c, offset);
    }

    // The character that a joined comment opener takes back is never a string's: a stretch
    // that ends where the text ends goes on when the next string follows at once.
    void PushInString(size_t offset) {
        const size_t at = out_.Text.size();
        if (strings_.empty() || strings_.back().End != at) strings_.push_back({at, at});
        ++strings_.back().End;
        Push(source_[offset], offset);
    }

    void Push(char c, size_t offset) {
        out_.Text.push_back(c);
        out_.SourceOffset.push_back(uint32_t(offset));
    }

    std::string_view source_;
    TMappedText out_;
    std::vector<TStretch> strings_;
    size_t openFrom_ = 0;
    size_t joined_ = kNone;
    // The length of the text while a "!" made from "<>" is its last character, and where the
    // pair's ">" stands: a "=" after it makes ">=" instead.
    size_t notEqualAt_ = kNone;
    size_t greater_ = 0;
    static constexpr size_t CheckpointEvery = size_t(1) << 16;
    const std::function<void()>& checkpoint_;
    size_t keptSinceCheckpoint_ = 0;
};

TKeptText PrepareMapped(std::string_view Source, const std::function<void()>& Checkpoint = {}) {
    TPreparation preparation(Source, Checkpoint);
    TScanState state;
    ScanText(Source, state, preparation);
    return preparation.Finish(InBlockComment(state));
}

// Drops the blanks and control characters of the code, and the line breaks and other control
// characters of the string constants.
void ClearMapped(TKeptText& Kept) {
    TMappedText& program = Kept.Program;
    TPositionMap cleared;
    cleared.reserve(program.Text.size() + 1);
    auto string = Kept.Strings.begin();
    size_t kept = 0;
    program.SourceOffset.ForEach([&](size_t i, uint32_t offset) {
        while (string != Kept.Strings.end() && string->End <= i) ++string;
        const bool inString = string != Kept.Strings.end() && string->Begin <= i;
        const char c = program.Text[i];
        if (inString ? IsDroppedInString(c) : IsBlankOrControl(c)) return;
        program.Text[kept++] = c;
        cleared.push_back(offset);
    });
    program.Text.resize(kept);
    program.SourceOffset = std::move(cleared);
}

} // namespace

std::optional<uint32_t> TPreparedProgram::SourceOffsetOf(int32_t Position) const {
    if (Position < 1 || size_t(Position) > SourceOffset.size()) return std::nullopt;
    return SourceOffset[size_t(Position) - 1];
}

void PrepareSource(std::string& Text) {
    Text = PrepareMapped(Text).Program.Text;
}

std::string Clear(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    std::copy_if(Text.begin(), Text.end(), std::back_inserter(out),
                 [](char c) { return !IsBlankOrControl(c); });
    return out;
}

void DropFinalSemicolon(std::string& Text) {
    if (!Text.empty() && Text.back() == ';') Text.pop_back();
}

std::string PrepareProgram(std::string_view Text) {
    return PrepareMappedProgram(Text).Text;
}

TPreparedProgram PrepareMappedProgram(std::string_view Source,
                                      const std::function<void()>& Checkpoint) {
    TKeptText kept = PrepareMapped(Source, Checkpoint);
    ClearMapped(kept);
    TMappedText& program = kept.Program;
    DropFinalSemicolon(program.Text);
    while (program.SourceOffset.size() > program.Text.size()) program.SourceOffset.pop_back();
    program.SourceOffset.push_back(program.Text.empty() ? 0 : program.SourceOffset.back() + 1);
    return {std::move(program.Text), std::move(program.SourceOffset)};
}
