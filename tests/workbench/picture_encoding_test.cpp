// The picture as the bytes of its file: bitmap and PNG from the pixels, SVG and PDF from the
// vector picture, read back by an XML parser and by poppler's tools.
#include "fault_texts.h"
#include "picture_encoding.h"
#include "poppler_pdf.h"
#include "workbench.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {
// Magenta lines from world (0, 0) to (2, 1) and on to (3, 0), with black axes.
const char* const Lines = "Color(1, 0, 1); Point(0, 0); Point(2, 1); Point(3, 0); Color(0, 0, 0)";
// At the start's view on a 320 x 240 pane, 40 pixels to the unit from (20, 120).
const QStringList Labels = {"X", "Y", "0", "1", "2", "3", "7", "-1", "-2"};

std::unique_ptr<TWorkbench>
Started(const std::string& Program, size_t RecordLimit = 2'000'000,
        std::chrono::milliseconds TimeLimit = std::chrono::seconds(30)) {
    TWorkbenchOptions options{"", "", TimeLimit, ".", 320, 240};
    options.PlotRecordLimit = RecordLimit;
    auto workbench = std::make_unique<TWorkbench>(options);
    workbench->Start("/home/user/Untitled1.tlw", {"/home/user/lines.tlw", Program});
    return workbench;
}

QByteArray Encoded(const TVectorPicture& Picture, TPictureFormat Format) {
    const TMayFail<QByteArray> bytes = EncodeVector(Picture, Format, QStringLiteral("lines"));
    EXPECT_TRUE(bytes) << (bytes ? "" : bytes.Reason().toStdString());
    return bytes ? *bytes : QByteArray();
}

// What an SVG file holds, as an XML parser reads it.
struct TSvg {
    QString ViewBox;
    /// The points of each path, by its stroke colour.
    std::multimap<QString, std::vector<QPointF>> Paths;
    QStringList Texts;
};

std::vector<QPointF> PathPoints(const QString& Data) {
    static const QRegularExpression number(QStringLiteral("-?[\\d.]+(e-?\\d+)?"));
    std::vector<double> values;
    for (const QRegularExpressionMatch& m : number.globalMatch(Data))
        values.push_back(m.captured().toDouble());
    std::vector<QPointF> points;
    for (size_t k = 0; k + 1 < values.size(); k += 2) points.emplace_back(values[k], values[k + 1]);
    return points;
}

TSvg ParsedSvg(const QByteArray& Bytes) {
    TSvg svg;
    QXmlStreamReader xml(Bytes);
    std::vector<QString> strokes{QString()};
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g"))
            strokes.pop_back();
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) svg.ViewBox = a.value("viewBox").toString();
        if (xml.name() == QLatin1String("g"))
            strokes.push_back(a.hasAttribute("stroke") ? a.value("stroke").toString()
                                                       : strokes.back());
        if (xml.name() == QLatin1String("path"))
            svg.Paths.emplace(strokes.back(), PathPoints(a.value("d").toString()));
        if (xml.name() == QLatin1String("text")) svg.Texts << xml.readElementText().trimmed();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return svg;
}

std::optional<std::vector<QPointF>> PathOf(const TSvg& Svg, const QString& Stroke) {
    const auto found = Svg.Paths.find(Stroke);
    if (found == Svg.Paths.end()) return {};
    return found->second;
}

TEST(PictureFormat, IsNamedByTheExtensionInAnyCase) {
    const std::pair<const char*, std::optional<TPictureFormat>> cases[] = {
        {"a.bmp", TPictureFormat::Bmp},
        {"a.PNG", TPictureFormat::Png},
        {"dir.x/a.Svg", TPictureFormat::Svg},
        {"a.b.pdf", TPictureFormat::Pdf},
        {"a.jpg", std::nullopt},
        {"pdf", std::nullopt},
        {"a.svg.txt", std::nullopt}};
    for (const auto& [name, format] : cases) EXPECT_EQ(PictureFormatOf(name), format) << name;
    EXPECT_FALSE(IsVectorFormat(TPictureFormat::Png));
    EXPECT_TRUE(IsVectorFormat(TPictureFormat::Pdf));
}

TEST(PictureEncoding, PixelsAsBitmapOrPng) {
    const auto workbench = Started(Lines);
    const QImage picture = workbench->Picture();
    for (const auto& [format, name] :
         {std::pair{TPictureFormat::Bmp, "bmp"}, {TPictureFormat::Png, "png"}}) {
        const TMayFail<QByteArray> bytes = EncodeRaster(picture, format);
        ASSERT_TRUE(bytes);
        QBuffer buffer;
        buffer.setData(*bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), name);
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), picture);
    }
}

TEST(PictureEncoding, SvgHoldsThePlottedSegmentsAndTheLabelsAsText) {
    const auto workbench = Started(Lines);
    const TSvg svg = ParsedSvg(Encoded(workbench->VectorPicture(1), TPictureFormat::Svg));
    EXPECT_EQ(svg.ViewBox, "0 0 320 240");
    EXPECT_EQ(PathOf(svg, "#ff00ff"), (std::vector<QPointF>{{20, 120}, {100, 80}, {140, 120}}));
    // The grid in its grey and the axes in the pen's black.
    EXPECT_TRUE(PathOf(svg, "#c0c0c0"));
    EXPECT_TRUE(PathOf(svg, "#000000"));
    for (const QString& label : Labels)
        EXPECT_TRUE(svg.Texts.contains(label)) << label.toStdString();
}

TEST(PictureEncoding, PdfIsOnePageOfThePanesProportionsWithTheLabelsAsText) {
    const auto workbench = Started(Lines);
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Encoded(workbench->VectorPicture(1), TPictureFormat::Pdf));
    file.close();
    const TPopplerPdf pdf = ReadWithPoppler(path);
    ASSERT_TRUE(pdf.Read);
    EXPECT_EQ(pdf.Pages, 1);
    EXPECT_EQ(pdf.Title, "lines");
    // 96 pixels to the inch: three quarters of a point each.
    EXPECT_NEAR(pdf.PageSize.width(), 240, 1);
    EXPECT_NEAR(pdf.PageSize.height(), 180, 1);
    EXPECT_EQ(pdf.Images, 0);
    QStringList words;
    for (const TPdfWord& word : pdf.Words) words << word.Text;
    for (const QString& label : Labels) EXPECT_TRUE(words.contains(label)) << label.toStdString();
}

// Magnified for a page, the view spreads over a larger pane while the labels keep their sizes.
TEST(VectorPicture, MagnifiedTheLinesSpreadAndTheLabelsKeepTheirSize) {
    const auto workbench = Started(Lines);
    const TVectorPicture twice = workbench->VectorPicture(2);
    EXPECT_EQ(twice.Size, QSize(640, 480));
    ASSERT_EQ(twice.Strokes.size(), 1u);
    EXPECT_EQ(twice.Strokes[0].Path.elementAt(1), QPointF(200, 160));
    QStringList texts;
    for (const TGridLabel& label : twice.Labels) {
        texts << label.Text;
        EXPECT_EQ(label.PixelSize,
                  label.Text == "X" || label.Text == "Y" || label.Text == "0" ? 16 : 13);
    }
    for (const QString& label : Labels) EXPECT_TRUE(texts.contains(label)) << label.toStdString();
}

// The plot is the one the pane shows: replayed from the record, run again where the record
// cannot stand for a run, left out after a run that ends early, as the pane leaves it out, and
// after a halt.
// What the run printed and assigned shows as after a repaint.
TEST(VectorPicture, PlotsAsTheRepaintDoesHoweverTheRunEnds) {
    struct Case {
        const char* Name;
        std::string Ending;
        size_t RecordLimit;
        const char* Result;
        size_t Strokes;
        uint64_t Runs; // of the vector picture
    };
    const Case cases[] = {
        {"value, replayed", "7", 2'000'000, "7", 1, 0},
        {"value, record too short", "7", 2, "7", 1, 1},
        {"engine error", "1/0", 2'000'000, "Division by zero", 1, 0},
        {"fault", "Ln(0)", 2'000'000, FaultDivisionByZero, 0, 1},
        {"stack overflow", "f(x) = f(x); f(1)", 2'000'000, FaultStackOverflow, 0, 1},
        // The time limit halts repaints: the program does not run again for the whole time.
        {"time limit", "i := 0; While(1, i := i + 1)", 2'000'000, FaultTimeLimit, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto workbench = Started(std::string(Lines) + "; Out(\"a\", 1); b := 2; " + c.Ending,
                                       c.RecordLimit, std::chrono::milliseconds(200));
        const uint64_t runs = workbench->RunCount();
        const TVectorPicture picture = workbench->VectorPicture(1);
        EXPECT_FALSE(picture.IsNull());
        EXPECT_FALSE(picture.Labels.empty());
        EXPECT_EQ(picture.Strokes.size(), c.Strokes);
        EXPECT_EQ(workbench->RunCount() - runs, c.Runs);
        const TRunResult result = workbench->Result();
        EXPECT_EQ(result.ResultText, c.Result);
        EXPECT_EQ(result.Output, "a1; \r\n");
        bool assigned = false;
        for (const TVariableRows::TRow& row : result.Variables)
            assigned = assigned || row == TVariableRows::TRow{"b", "2"};
        EXPECT_TRUE(assigned);
    }
}

// A stop asked for ends the drawing as it ends a repaint, with the grid alone.
TEST(VectorPicture, AStopEndsItsRun) {
    const auto workbench = Started(std::string(Lines) + "; Ln(0)");
    workbench->RequestStop(FaultStopped);
    const TVectorPicture picture = workbench->VectorPicture(1);
    workbench->ClearStopRequest();
    EXPECT_TRUE(picture.Strokes.empty());
    EXPECT_EQ(workbench->Result().ResultText, FaultStopped);
}

TEST(PictureEncoding, ANullPictureCannotBeEncoded) {
    for (TPictureFormat format : {TPictureFormat::Svg, TPictureFormat::Pdf})
        EXPECT_FALSE(EncodeVector(TVectorPicture{}, format, QString()));
}
} // namespace
