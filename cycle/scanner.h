// The one left-to-right pass that tells comments and string constants from the rest of a
// program's text. Preparation, the position map and the editor's highlighting all read it, so
// they agree on what a comment and a string are.
//
// The first opener wins: inside a comment quotes and other openers mean nothing, inside a string
// comment openers mean nothing, and "@" in a string makes the next character that preparation
// keeps there literal, as the parser reads it. Removing a comment lets the characters on both sides
// meet, so "(" before a comment and "*" after it open a new comment.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Whether preparation drops the character outside string constants: codes 1 to 32, the blank
/// and the control characters.
constexpr bool IsBlankOrControl(char C) {
    const auto code = static_cast<unsigned char>(C);
    return code >= 1 && code <= 32;
}

/// Whether preparation drops the character inside a string constant: the line breaks and the
/// other control characters. Blanks and tabs are part of the constant's text.
constexpr bool IsDroppedInString(char C) {
    return IsBlankOrControl(C) && C != ' ' && C != '\t';
}

/// Where a scan stands.
enum class TScanMode : unsigned char {
    Code,
    String,
    StringEscape, // after "@" in a string
    LineComment,  // "//" or "'" to the line break
    ParenComment, // "(*" to "*)"
    SlashComment, // "/*" to "*/"
    BraceComment, // "{" to "}"
};

/// What a scan needs to go on where another stopped, at the start of a line.
struct TScanState {
    TScanMode Mode = TScanMode::Code;
    /// The "(" and "/" kept last before the scan position (in a comment: before the comment).
    /// When a comment is removed, the last of them and a following "*" or "/" form an opener.
    std::string Joinable;

    bool operator==(const TScanState&) const = default;
};

/// Whether a "(*", "/*" or "{" comment is open: one that is still open at the end of a text
/// stays in the prepared text.
bool InBlockComment(const TScanState& State);

/// What a scan reports, in the order of the text. Offsets are byte offsets into the scanned text.
class TScanSink {
public:
    /// The character at Offset stays: inside a string constant (its quotes included) or outside.
    virtual void Kept(size_t Offset, bool InString) = 0;
    /// A comment opens with the character at Offset, the opener's last one. Joined: the opener's
    /// first character is the one last reported as kept, which now belongs to the comment.
    virtual void CommentOpened(size_t Offset, bool Joined) = 0;
    /// The characters [Begin, End) continue the open comment, up to and including its closer or
    /// the line break that ends a line comment.
    virtual void CommentGoesOn(size_t Begin, size_t End) = 0;

protected:
    ~TScanSink() = default;
};

/// Scans Text from State, reporting to Sink, and leaves State where the text ends. A line comment
/// still open there ends with the text; EndLine carries it over a line break instead.
void ScanText(std::string_view Text, TScanState& State, TScanSink& Sink);

/// Moves State over a line break that is not part of the scanned text, as when a text is scanned
/// one line at a time: the state at the next line's start.
void EndLine(TScanState& State);

/// What a stretch of program text is.
enum class TSpanKind : unsigned char { Code, String, Comment };

/// The bytes [Begin, End) of a scanned text.
struct TSpan {
    TSpanKind Kind;
    size_t Begin;
    size_t End;

    bool operator==(const TSpan&) const = default;
};

/// Collects the spans of one scan: they cover the text in order, neighbours of the same kind
/// merged. A character that a removal joined into an opener counts as comment.
class TSpanCollector final : public TScanSink {
public:
    std::vector<TSpan> Spans;

    void Kept(size_t Offset, bool InString) override;
    void CommentOpened(size_t Offset, bool Joined) override;
    void CommentGoesOn(size_t Begin, size_t End) override;

private:
    void Add(TSpanKind Kind, size_t Begin, size_t End);
};
