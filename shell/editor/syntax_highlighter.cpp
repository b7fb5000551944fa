#include "syntax_highlighter.h"

#include "builtin_names.h"
#include "line_document.h"
#include "line_scan.h"
#include "lines_edit.h"

#include <QPalette>
#include <QTextDocument>

#include <algorithm>

namespace {

using TTokenKind = TSyntaxHighlighter::TTokenKind;

// Foreground colours in the order of TTokenKind, each with a contrast of at least 4.5 to 1 on
// light bases down to #E0E0E0 and on dark bases up to #3C3F41.
constexpr std::array<QRgb, 6> kOnLight = {0x006400, 0xA31515, 0x00695C,
                                          0x6A1B9A, 0x0000CC, 0x6D4C00};
constexpr std::array<QRgb, 6> kOnDark = {0x8FC27A, 0xE6A583, 0xB5CEA8,
                                         0xD7A6E0, 0x7FB4F0, 0xDCDCAA};

const QString kOperators = QStringLiteral("+-*/^\\~&|<>=:;!");
constexpr qsizetype LongestColouredLine = 20000;

bool IsLetter(QChar C) {
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

bool IsDigit(QChar C) {
    return C >= u'0' && C <= u'9';
}

// Where a run of characters that Accept takes ends, from Begin on and before End.
template <class Accept> int RunEnd(const QString& Text, int Begin, int End, Accept accept) {
    while (Begin < End && accept(Text[Begin])) ++Begin;
    return Begin;
}

// Whether a number starts at Begin: a digit, or a point before a digit.
bool StartsNumber(const QString& Text, int Begin, int End) {
    return IsDigit(Text[Begin]) ||
           (Text[Begin] == u'.' && Begin + 1 < End && IsDigit(Text[Begin + 1]));
}

// Past "e" or "E", an optional sign and digits; Begin when no digit follows, as in "2e+x".
int ExponentEnd(const QString& Text, int Begin, int End) {
    if (Begin == End || (Text[Begin] != u'e' && Text[Begin] != u'E')) return Begin;
    int digits = Begin + 1;
    if (digits < End && (Text[digits] == u'+' || Text[digits] == u'-')) ++digits;
    if (digits == End || !IsDigit(Text[digits])) return Begin;
    return RunEnd(Text, digits, End, IsDigit);
}

// digits [ "." digits ] [ exponent ], or "." digits [ exponent ], as the parser reads numbers.
int NumberEnd(const QString& Text, int Begin, int End) {
    int end = RunEnd(Text, Begin, End, IsDigit);
    if (end < End && Text[end] == u'.') end = RunEnd(Text, end + 1, End, IsDigit);
    return ExponentEnd(Text, end, End);
}

// A letter, then letters and digits, as the parser reads names.
int NameEnd(const QString& Text, int Begin, int End) {
    return RunEnd(Text, Begin, End, [](QChar c) { return IsLetter(c) || IsDigit(c); });
}

// The position in the line's text of every byte offset of its UTF-8 form, and of its end.
std::vector<int> TextPositions(const QByteArray& Utf8) {
    std::vector<int> positions(size_t(Utf8.size()) + 1);
    int position = 0;
    for (qsizetype i = 0; i < Utf8.size(); ++i) {
        positions[size_t(i)] = position;
        const auto byte = static_cast<unsigned char>(Utf8[i]);
        if ((byte & 0xC0) != 0x80) position += byte >= 0xF0 ? 2 : 1; // four bytes: two halves
    }
    positions.back() = position;
    return positions;
}

// Changes of the state reach the next line through the block state, which Qt compares.
int StateKey(const TScanState& State) {
    const size_t hash =
        qHash(QByteArrayView(State.Joinable.data(), qsizetype(State.Joinable.size())));
    return int(((hash << 3) | size_t(State.Mode)) & 0x7FFFFFFF);
}

} // namespace

TSyntaxHighlighter::TSyntaxHighlighter(TLinesEdit& Editor, const QPalette& Palette)
    : TSyntaxHighlighter(Editor.document(), Palette) {}

TSyntaxHighlighter::TSyntaxHighlighter(QTextDocument* Document, const QPalette& Palette)
    : QSyntaxHighlighter(Document) {
    for (std::string_view name : BuiltinFunctionNames())
        builtins_.insert(QString::fromLatin1(name.data(), qsizetype(name.size())));
    SetPalette(Palette);
}

void TSyntaxHighlighter::SetPalette(const QPalette& Palette) {
    const bool dark = Palette.color(QPalette::Base).lightness() < 128;
    std::array<QTextCharFormat, 6> formats;
    for (size_t kind = 0; kind < formats.size(); ++kind)
        formats[kind].setForeground(QColor(dark ? kOnDark[kind] : kOnLight[kind]));
    formats[size_t(TTokenKind::Comment)].setFontItalic(true);
    formats[size_t(TTokenKind::Builtin)].setFontWeight(QFont::Bold);
    if (formats == formats_) return;
    formats_ = formats;
    rehighlight();
}

void TSyntaxHighlighter::SetFunctionNames(const QStringList& Names) {
    QSet<QString> names(Names.begin(), Names.end());
    if (names == functions_) return;
    QSet<QString> changed = (names - functions_).unite(functions_ - names);
    functions_ = std::move(names);
    RehighlightLinesWith(changed);
}

// Only the lines that mention a changed name: a large document is not highlighted anew after
// every run.
void TSyntaxHighlighter::RehighlightLinesWith(const QSet<QString>& Names) {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (std::any_of(Names.begin(), Names.end(),
                        [&](const QString& name) { return text.contains(name); }))
            rehighlightBlock(block);
    }
}

QTextCharFormat TSyntaxHighlighter::Format(TTokenKind Kind) const {
    return formats_[size_t(Kind)];
}

void TSyntaxHighlighter::ColourVisibleBlocks(int First, int Last) {
    const int margin = Last - First + 1;
    colourFirst_ = First - margin;
    colourLast_ = Last + margin;
    QTextBlock block = document()->findBlockByNumber(std::max(colourFirst_, 0));
    for (int number = block.blockNumber(); block.isValid() && number <= colourLast_;
         block = block.next(), ++number) {
        const TLineScan* scan = TLineScan::Of(block);
        if (scan && !scan->Coloured) rehighlightBlock(block);
    }
}

// The pieces of a long line are scanned as one text: the state goes on from one to the next.
void TSyntaxHighlighter::highlightBlock(const QString& Text) {
    const QTextBlock block = currentBlock();
    const TLineScan* previous = TLineScan::Of(block.previous());
    auto* scan = new TLineScan;
    scan->End = previous ? previous->End : TScanState{};
    if (!TLineDocument::ContinuesLine(block)) EndLine(scan->End);
    // Lines that share a block are scanned as the preparation reads them, with a line break
    // between; the break takes one character in both texts, so the positions agree.
    const QByteArray utf8 = TLineDocument::ScannedText(Text).toUtf8();
    TSpanCollector spans;
    ScanText(std::string_view(utf8.constData(), size_t(utf8.size())), scan->End, spans);
    const std::vector<int> at = TextPositions(utf8);
    const int number = block.blockNumber();
    scan->Coloured = number >= colourFirst_ && number <= colourLast_;
    // The layout of a line grows with the number of its coloured runs: a line beyond this
    // keeps the editor's colours, and is scanned all the same for the lines after it.
    const bool coloured = scan->Coloured && Text.size() <= LongestColouredLine;
    for (const TSpan& span : spans.Spans) {
        const int begin = at[span.Begin], end = at[span.End];
        if (!coloured) {
            if (span.Kind == TSpanKind::Code) scan->Code.push_back({begin, end});
            continue;
        }
        switch (span.Kind) {
        case TSpanKind::Code:
            scan->Code.push_back({begin, end});
            HighlightCode(Text, begin, end);
            break;
        case TSpanKind::String: SetFormat(begin, end, TTokenKind::String); break;
        case TSpanKind::Comment: SetFormat(begin, end, TTokenKind::Comment); break;
        }
    }
    setCurrentBlockState(StateKey(scan->End));
    setCurrentBlockUserData(scan);
}

void TSyntaxHighlighter::HighlightCode(const QString& Text, int Begin, int End) {
    for (int i = Begin, next; i < End; i = next) {
        const QChar c = Text[i];
        next = i + 1;
        if (StartsNumber(Text, i, End)) {
            next = NumberEnd(Text, i, End);
            SetFormat(i, next, TTokenKind::Number);
        } else if (IsLetter(c)) {
            next = NameEnd(Text, i, End);
            const QString name = Text.mid(i, next - i);
            if (builtins_.contains(name))
                SetFormat(i, next, TTokenKind::Builtin);
            else if (functions_.contains(name))
                SetFormat(i, next, TTokenKind::Function);
        } else if (kOperators.contains(c)) {
            SetFormat(i, next, TTokenKind::Operator);
        }
    }
}

void TSyntaxHighlighter::SetFormat(int Begin, int End, TTokenKind Kind) {
    setFormat(Begin, End - Begin, formats_[size_t(Kind)]);
}
