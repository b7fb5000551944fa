/*
 * Runs poppler's command-line tools as child processes and turns what they print into counts,
 * sizes, text lines, word boxes and a picture. Output starts a tool and collects its standard
 * output, and the parsers work on that text alone. ReadWithPoppler takes its verdict, Read, from
 * pdfinfo; a text or image tool that fails shows only in the fields it should have filled.
 */
#include "poppler_pdf.h"

#include <QImage>

#include <QProcess>

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace {
// Blocks for at most 30 seconds. A tool that cannot start, runs out of time, crashes or exits with
// another code than 0 sets Ok to false; the text returned is then whatever was printed, often
// nothing.
QString Output(const QString& Program, const QStringList& Arguments, bool* Ok = nullptr) {
    QProcess process;
    process.start(Program, Arguments);
    const bool finished = process.waitForFinished(30000);
    if (Ok)
        *Ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's "Key: value" lines.
QString InfoValue(const QString& Info, const QString& Key) {
    const QRegularExpression line(QStringLiteral("^") + Key + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(Info).captured(1).trimmed();
}

// "Page size: 595 x 842 pts (A4)" gives 595 by 842; without a match both sides are 0.
QSizeF PageSizeIn(const QString& Info) {
    const QRegularExpression size(QStringLiteral("([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = size.match(InfoValue(Info, QStringLiteral("Page size")));
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// pdftotext -bbox writes XHTML: a <page> for each page, a <word> with its box for each word.
std::vector<TPdfWord> FirstPageWords(const QString& Path) {
    QXmlStreamReader xml(
        Output(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                QStringLiteral("-l"), QStringLiteral("1"), Path, QStringLiteral("-")}));
    std::vector<TPdfWord> words;
    // Malformed or empty output also ends the loop, and the words read until then are returned.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        // Read before readElementText, which moves the reader on to the word's end tag, where
        // there are no attributes.
        const QXmlStreamAttributes a = xml.attributes();
        const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                         QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
        words.push_back({xml.readElementText(), box});
    }
    return words;
}
} // namespace

TPopplerPdf ReadWithPoppler(const QString& Path) {
    TPopplerPdf pdf;
    const QString info = Output(QStringLiteral("pdfinfo"), {Path}, &pdf.Read);
    pdf.Pages = InfoValue(info, QStringLiteral("Pages")).toInt();
    pdf.PageSize = PageSizeIn(info);
    pdf.Title = InfoValue(info, QStringLiteral("Title"));
    const QString text =
        Output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Path, QStringLiteral("-")});
    // A form feed ends each page, so the split leaves an empty part after the last one, which is
    // skipped.
    for (const QString& page : text.split(QChar('\f'), Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : page.split(QChar('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        pdf.PageLines.push_back(lines);
    }
    pdf.Words = FirstPageWords(Path);
    // A header of two lines, then one line for each picture.
    const QStringList images = Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Path})
                                   .split(QChar('\n'), Qt::SkipEmptyParts);
    // Five lines mean three pictures. Without any output the difference is -2, hence the lower
    // bound of 0.
    pdf.Images = std::max(0, int(images.size()) - 2);
    return pdf;
}

QImage RenderedPage(const QString& Path, int Dpi) {
    // With -singlefile pdftoppm adds only ".png" to this name, no page number. The picture stays
    // beside Path, and the next call for the same Path overwrites it.
    const QString page = Path + QStringLiteral(".page");
    bool ok = false;
    Output(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), Path, page},
           &ok);
    return ok ? QImage(page + QStringLiteral(".png")) : QImage();
}
