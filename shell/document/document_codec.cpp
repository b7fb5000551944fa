/*
 * Turns a document's bytes into UTF-16 text and back, escaping bytes that fail to decode instead
 * of replacing them. On the way in, TextFromBytes copies ASCII in runs and hands the rest to
 * DecodeSequence; Decoded then folds CR LF into LF for the functions that read files. On the way
 * out, JoinedBytes splits the lines at LF, encodes each through AppendBytesOfText and puts the
 * caller's break between them. No state is kept between calls.
 */
#include "document_codec.h"

#include "document_text.h"

#include <algorithm>

namespace {
// A stray byte 0xE9 becomes U+DCE9 by adding this, and subtracting it gives the byte back.
constexpr char16_t EscapeBase = 0xDC00;

bool IsContinuation(unsigned char Byte) {
    return (Byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at Bytes[At] and its code point; 0 when invalid.
int DecodeSequence(std::string_view Bytes, size_t At, char32_t& CodePoint) {
    const auto lead = static_cast<unsigned char>(Bytes[At]);
    if (lead < 0x80) return CodePoint = lead, 1;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A sequence cut off by the end of the input is refused here, which also keeps the loop below
    // within Bytes.
    if (length == 0 || At + size_t(length) > Bytes.size()) return 0;
    // Keeps the payload bits of the lead: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
    // U+00E9.
    char32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(Bytes[At + size_t(i)]);
        if (!IsContinuation(next)) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms must fail, or C0 80 would decode to 0 and be written back as a single byte.
    // Encoded surrogates must fail because ED B2 80 would give U+DC80, the unit that stands for a
    // stray byte 0x80.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < Smallest[length] || value > 0x10FFFF || surrogate) return 0;
    return CodePoint = value, length;
}

void AppendUtf8(std::string& Bytes, char32_t CodePoint) {
    if (CodePoint < 0x80) {
        Bytes += char(CodePoint);
        return;
    }
    const int length = CodePoint < 0x800 ? 2 : CodePoint < 0x10000 ? 3 : 4;
    static constexpr unsigned char Lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // The lead takes the top bits and each later byte six more: U+20AC has length 3 and becomes E2
    // 82 AC.
    Bytes += char(Lead[length] | (CodePoint >> (6 * (length - 1))));
    for (int i = length - 2; i >= 0; --i) Bytes += char(0x80 | ((CodePoint >> (6 * i)) & 0x3F));
}

bool IsEscapedByte(char16_t Unit) {
    return Unit >= EscapeBase + 0x80 && Unit <= EscapeBase + 0xFF;
}

// Where the run of ASCII bytes from At ends: they stand for themselves, and most text is theirs.
size_t AsciiRunEnd(std::string_view Bytes, size_t At) {
    while (At < Bytes.size() && static_cast<unsigned char>(Bytes[At]) < 0x80) ++At;
    return At;
}

qsizetype AsciiRunEnd(QStringView Text, qsizetype At) {
    while (At < Text.size() && Text[At].unicode() < 0x80) ++At;
    return At;
}

void AppendCodePoint(QString& Text, char32_t CodePoint) {
    if (QChar::requiresSurrogates(CodePoint)) {
        Text += QChar(QChar::highSurrogate(CodePoint));
        Text += QChar(QChar::lowSurrogate(CodePoint));
    } else {
        Text += QChar(char16_t(CodePoint));
    }
}

void AppendBytesOfText(std::string& Bytes, QStringView Text) {
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const qsizetype asciiEnd = AsciiRunEnd(Text, i);
        if (asciiEnd > i) {
            const size_t old = Bytes.size();
            Bytes.resize(old + size_t(asciiEnd - i));
            for (qsizetype k = i; k < asciiEnd; ++k)
                Bytes[old + size_t(k - i)] = char(Text[k].unicode());
            i = asciiEnd - 1;
            continue;
        }
        const char16_t unit = Text[i].unicode();
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < Text.size() &&
                          QChar::isLowSurrogate(Text[i + 1].unicode());
        // The pair is tested first and its low half consumed by ++i. U+10080 is D800 DC80, and its
        // second unit, met on its own, would be written as the escaped byte 0x80.
        if (pair)
            AppendUtf8(Bytes, QChar::surrogateToUcs4(unit, Text[++i].unicode()));
        else if (IsEscapedByte(unit))
            Bytes += char(unit - EscapeBase);
        else
            AppendUtf8(Bytes, unit); // other lone surrogates, as pasted, keep their own form
    }
}

std::string JoinedBytes(QStringView Lines, std::string_view Break) {
    std::string bytes;
    bytes.reserve(size_t(Lines.size()) * 5 / 4);
    for (auto begin = Lines.begin();;) {
        const auto end = std::find(begin, Lines.end(), u'\n');
        AppendBytesOfText(bytes, QStringView(begin, end));
        // The break goes between lines only, so "a\nb" gets one and empty text gives no bytes.
        if (end == Lines.end()) return bytes;
        bytes += Break;
        begin = end + 1;
    }
}

// "\r\n" becomes "\n" in one pass: QString::replace moves the rest of the text at every match
// that shortens it.
QString Decoded(const std::string& Text) {
    QString text = TextFromBytes(Text);
    QChar* data = text.data();
    qsizetype kept = 0;
    // Compacts in place: kept never passes i, so the units still to be read are intact. A CR
    // without an LF after it stays in the text.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (data[i] != u'\r' || i + 1 == text.size() || data[i + 1] != u'\n')
            data[kept++] = data[i];
    text.truncate(kept);
    return text;
}
} // namespace

QString TextFromBytes(std::string_view Bytes) {
    QString text;
    // Enough for the whole result, since no sequence yields more UTF-16 units than it has bytes.
    text.reserve(qsizetype(Bytes.size()));
    for (size_t at = 0; at < Bytes.size();) {
        const size_t asciiEnd = AsciiRunEnd(Bytes, at);
        if (asciiEnd > at) {
            text += QLatin1StringView(Bytes.data() + at, qsizetype(asciiEnd - at));
            at = asciiEnd;
            continue;
        }
        char32_t codePoint = 0;
        const int length = DecodeSequence(Bytes, at, codePoint);
        if (length == 0) {
            // Only the first byte is escaped: what follows may start a valid sequence.
            text += QChar(char16_t(EscapeBase + static_cast<unsigned char>(Bytes[at])));
            ++at;
            continue;
        }
        AppendCodePoint(text, codePoint);
        at += size_t(length);
    }
    return text;
}

std::string BytesFromText(QStringView Text) {
    std::string bytes;
    bytes.reserve(size_t(Text.size()));
    AppendBytesOfText(bytes, Text);
    return bytes;
}

TFileLines LinesFromFile(std::string_view FileBytes) {
    return {Decoded(EditorTextFromFile(FileBytes)), LineEndsOf(FileBytes)};
}

QString IncludedLinesFromFile(std::string_view FileBytes) {
    return Decoded(StdLibTextFromFile(FileBytes));
}

std::string BytesFromLines(QStringView Lines) {
    return JoinedBytes(Lines, "\r\n");
}

std::string FileBytesFromLines(QStringView Lines, const TLineEnds& Ends) {
    std::string bytes = JoinedBytes(Lines, Ends.Break);
    if (Ends.FinalBreak && !Lines.isEmpty()) bytes += Ends.Break;
    return bytes;
}
