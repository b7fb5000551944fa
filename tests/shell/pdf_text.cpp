/*
 * Reads back just enough of a PDF to compare a printed document with what it should show. ReadPdf
 * cuts the file into streams and inflates them, gathers the glyph tables from the streams that
 * have one, and only then turns the page streams into lines of text, as these hold glyph numbers
 * and not characters. The title and the page size come straight from the file's bytes. The helpers
 * search with patterns instead of following the PDF's object structure, so they rely on the way
 * the printer lays out its output.
 */
#include "pdf_text.h"

#include <QRegularExpression>

#include <zlib.h>

#include <map>

namespace {
// The size of the result is not known beforehand, so the buffer starts with a guess and doubles
// each time zlib finds it too small: 100 bytes get 1824, then 3648. Each try starts again from the
// first byte. Data that cannot be inflated gives an empty array.
QByteArray Inflate(const QByteArray& Data) {
    QByteArray out(Data.size() * 8 + 1024, '\0');
    for (;;) {
        uLongf length = uLongf(out.size());
        const int status =
            uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(Data.constData()), uLong(Data.size()));
        if (status == Z_OK) return out.left(qsizetype(length));
        if (status != Z_BUF_ERROR) return {};
        out.resize(out.size() * 2);
    }
}

struct TStream {
    QString Dictionary;
    QByteArray Data;
};

// Every stream's data, inflated where it was compressed.
QList<TStream> Streams(const QByteArray& Pdf) {
    // The dictionary ends only at a ">>" that "stream" follows, so dictionaries nested inside it
    // do not cut it short. The data runs up to the next "endstream".
    static const QRegularExpression stream(
        QStringLiteral("<<((?:(?!>>\\s*stream).)*)>>\\s*stream\\r?\\n(.*?)endstream"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<TStream> streams;
    // Latin-1 maps each byte to one character and back, so binary data passes through the pattern
    // search unchanged.
    const QString text = QString::fromLatin1(Pdf);
    for (auto match = stream.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        const QByteArray data = m.captured(2).toLatin1();
        const bool compressed = m.captured(1).contains(QStringLiteral("FlateDecode"));
        streams.append({m.captured(1), compressed ? Inflate(data) : data});
    }
    return streams;
}

// Text that is no hexadecimal number of at most 16 bits gives 0.
ushort Hex(const QString& Text) {
    return Text.toUShort(nullptr, 16);
}

// Glyph to character, from "start end [dst...]" and "start end dst" ranges and single entries.
void ReadToUnicode(const QString& CMap, std::map<ushort, QChar>& Map) {
    static const QRegularExpression arrayRange(
        QStringLiteral("<(\\w+)>\\s*<(\\w+)>\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression plainRange(QStringLiteral("<(\\w+)>\\s*<(\\w+)>\\s*<(\\w+)>"));
    static const QRegularExpression hex(QStringLiteral("<(\\w+)>"));
    for (auto m = arrayRange.globalMatch(CMap); m.hasNext();) {
        const auto range = m.next();
        // The list names a character for each glyph from the start on: "<0003> <0005> [<0041>
        // <0042> <0043>]" maps 3, 4 and 5 to A, B and C. The length of the list decides where it
        // stops, not the range's end.
        ushort glyph = Hex(range.captured(1));
        for (auto d = hex.globalMatch(range.captured(3)); d.hasNext();)
            Map[glyph++] = QChar(Hex(d.next().captured(1)));
    }
    for (auto m = plainRange.globalMatch(CMap); m.hasNext();) {
        const auto range = m.next();
        const ushort first = Hex(range.captured(1)), last = Hex(range.captured(2));
        // "<0010> <0012> <0061>" maps 10, 11 and 12 to a, b and c. For a range such as FFFE to
        // FFFF the step past the end wraps to 0, which is below first and so ends the loop.
        for (ushort glyph = first; glyph <= last && glyph >= first; ++glyph)
            Map[glyph] = QChar(ushort(Hex(range.captured(3)) + (glyph - first)));
    }
}

// Each BT ... ET block is one line; its glyphs are shown as hex strings.
QStringList ReadLines(const QString& Content, const std::map<ushort, QChar>& Map) {
    static const QRegularExpression block(QStringLiteral("BT(.*?)ET"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression shown(QStringLiteral("<([0-9A-Fa-f]+)>\\s*Tj"));
    QStringList lines;
    for (auto b = block.globalMatch(Content); b.hasNext();) {
        QString line;
        for (auto s = shown.globalMatch(b.next().captured(1)); s.hasNext();) {
            const QString glyphs = s.next().captured(1);
            // Four hexadecimal digits make one glyph, and a shorter rest is ignored. A glyph that
            // no table names shows as '?', so it is visible in a failed comparison.
            for (qsizetype at = 0; at + 4 <= glyphs.size(); at += 4) {
                const auto found = Map.find(Hex(glyphs.mid(at, 4)));
                line += found == Map.end() ? QChar('?') : found->second;
            }
        }
        lines.append(line);
    }
    return lines;
}

QPointF FirstTranslation(const QString& Content) {
    // The last two of the six numbers of a "cm" matrix are the shift in x and y. Without a match
    // the result is the point (0, 0).
    static const QRegularExpression cm(QStringLiteral(
        "(-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) cm"));
    const auto m = cm.match(Content);
    return m.hasMatch() ? QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()) : QPointF();
}

// The title is written as UTF-16 with a byte-order mark, in a literal string.
QString ReadTitle(const QByteArray& Pdf) {
    const qsizetype start = Pdf.indexOf("/Title (\xfe\xff");
    if (start < 0) return {};
    QString title;
    // "/Title (" is 8 bytes and the byte-order mark 2, so the text starts 10 bytes on. The closing
    // bracket is looked for only where a new character begins.
    for (qsizetype at = start + 10; at + 1 < Pdf.size() && Pdf[at] != ')';) {
        auto next = [&] {
            // A backslash escapes the byte after it, which is taken as it is: 00 5C 29 reads as
            // ')' and does not end the title.
            if (Pdf[at] == '\\') ++at;
            return uchar(Pdf[at++]);
        };
        // The high byte is read in a statement of its own, because next() moves on and the order
        // of the two reads matters.
        const uchar high = next();
        title += QChar(ushort(high << 8 | next()));
    }
    return title;
}

QSizeF ReadPageSize(const QByteArray& Pdf) {
    static const QRegularExpression box(
        QStringLiteral("/MediaBox \\[\\s*0 0 ([\\d.]+) ([\\d.]+)\\s*\\]"));
    const auto m = box.match(QString::fromLatin1(Pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
} // namespace

TPdfContent ReadPdf(const QByteArray& Pdf) {
    TPdfContent content;
    content.Title = ReadTitle(Pdf);
    content.PageSize = ReadPageSize(Pdf);
    const QList<TStream> streams = Streams(Pdf);
    std::map<ushort, QChar> glyphs;
    // Needs a pass of its own before the pages, since a page may stand in the file ahead of the
    // table it uses.
    for (const TStream& stream : streams)
        if (stream.Data.contains("begincmap"))
            ReadToUnicode(QString::fromLatin1(stream.Data), glyphs);
    // Font files have lengths of their own; page contents start by placing the page.
    for (const TStream& stream : streams) {
        const QString text = QString::fromLatin1(stream.Data);
        if (stream.Dictionary.contains(QStringLiteral("/Length1")) ||
            stream.Data.contains("begincmap") || !text.contains(QStringLiteral(" cm")))
            continue;
        // Both lists grow together, so the same index means the same page in each.
        content.Pages.push_back(ReadLines(text, glyphs));
        content.Origins.push_back(FirstTranslation(text));
    }
    return content;
}
