// Printing the editor's text through the real window into PDF files, headed by the file's name
// and the page's number, and the page setup that decides the margins.
#include "pdf_text.h"
#include "poppler_pdf.h"
#include "qt_printers.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <optional>

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so a 25 mm margin comes to about 70.9 points and a
// 10 mm one to about 28.3.
constexpr double PointsPerMillimetre = 72 / 25.4;

// Stands in for the user at the print and page setup dialogs by replacing the document's dialog
// hooks, so the tests trigger the real menu actions and then read the PDF they leave behind.
class PrintTest : public WindowTest {
protected:
    /// A window with Text as the document demo.tlw, printing into pdf.
    void StartWithDocument(const QByteArray& Text) {
        Start();
        form->OpenCommandLineDocument(WriteFile("demo.tlw", Text));
        // The hook captures this and reads pdf and printAccepted only when the print command runs,
        // so a test may still change either after StartWithDocument.
        form->Document().Dialogs.SetUpPrinter = [this](QWidget*, QPrinter& Printer) {
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(pdf);
            return printAccepted;
        };
    }

    /// Page setup with the user choosing Margins, or cancelling for nullopt.
    void SetUpPage(std::optional<QMarginsF> Margins) {
        // Margins is captured by value because the hook stays installed after this call has
        // returned.
        form->Document().Dialogs.SetUpPage = [this, Margins](QWidget*, QPrinter& Printer) {
            // Recorded before the margins are changed, so the entry holds what the program
            // offered, not what the user chose.
            pageSetupStarts.push_back(Printer.pageLayout());
            if (Margins) Printer.setPageMargins(*Margins, QPageLayout::Millimeter);
            return Margins.has_value();
        };
        form->FilePageSetup1->trigger();
    }

    // Google Test's ASSERT macros need a function returning void, so a missing file is noted with
    // EXPECT and parsing goes on with whatever was read.
    TPdfContent Printed() {
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
        return ReadPdf(file.readAll());
    }

    QString pdf = dir.filePath("printed.pdf");
    bool printAccepted = true;
    std::vector<QPageLayout> pageSetupStarts;
};

struct MarginCase {
    const char* Name;
    std::optional<QMarginsF> PageSetup; // nullopt: no page setup before printing
    // QMarginsF takes left, top, right, bottom: {10, 15, 20, 30} has 10 mm at the left and 15 mm
    // at the top.
    QMarginsF Expected;
};

TEST_F(PrintTest, PrintsTheEditorsLinesUnderTheFileNameAndPageNumberInsideTheMargins) {
    const MarginCase cases[] = {
        {"as started", std::nullopt, {25, 25, 25, 25}},
        {"as set up", QMarginsF(10, 15, 20, 30), {10, 15, 20, 30}},
    };
    for (const MarginCase& c : cases) {
        StartWithDocument("f(x)=x*x\r\nf(3)\r\n");
        if (c.PageSetup) SetUpPage(c.PageSetup);
        form->FilePrintSetup1->trigger();
        const TPdfContent printed = Printed();
        EXPECT_EQ(printed.Title, dir.filePath("demo.tlw")) << c.Name;
        const TPopplerPdf read = ReadWithPoppler(pdf);
        ASSERT_EQ(read.Pages, 1) << c.Name;
        EXPECT_EQ(read.PageLines[0],
                  (QStringList{dir.filePath("demo.tlw") + " Page 1 of 1", "f(x)=x*x", "f(3)"}))
            << c.Name;
        // The printer places the page's printable area in whole points.
        const QPointF origin = printed.Origins[0];
        EXPECT_NEAR(origin.x(), c.Expected.left() * PointsPerMillimetre, 1) << c.Name;
        // PDF heights count up from the bottom edge, so the top margin is the page height less the
        // origin's y; 15 mm should give about 42.5 points.
        EXPECT_NEAR(printed.PageSize.height() - origin.y(), c.Expected.top() * PointsPerMillimetre,
                    1)
            << c.Name;
        form.reset();
        // Without this, a second case that printed nothing could be judged by the first case's
        // file.
        QFile::remove(pdf);
    }
}

TEST_F(PrintTest, ALongDocumentGoesOnOverFurtherPagesWithTheSameMargins) {
    QByteArray text;
    QStringList lines;
    for (int line = 1; line <= 150; ++line) {
        lines << QStringLiteral("line%1:=%1;").arg(line);
        text += lines.constLast().toUtf8() + "\r\n";
    }
    StartWithDocument(text);
    form->FilePrintSetup1->trigger();
    const TPdfContent printed = Printed();
    const TPopplerPdf read = ReadWithPoppler(pdf);
    ASSERT_GT(read.Pages, 1);
    ASSERT_EQ(read.PageLines.size(), size_t(read.Pages));
    QStringList all;
    for (size_t page = 0; page < read.PageLines.size(); ++page) {
        QStringList onPage = read.PageLines[page];
        ASSERT_FALSE(onPage.isEmpty());
        // Taking the heading off leaves only document text, so joining the pages shows any line
        // lost, repeated or reordered at a page break.
        EXPECT_EQ(onPage.takeFirst(), QStringLiteral("%1 Page %2 of %3")
                                          .arg(dir.filePath("demo.tlw"))
                                          .arg(page + 1)
                                          .arg(read.Pages));
        all += onPage;
    }
    EXPECT_EQ(all, lines);
    for (const QPointF& origin : printed.Origins) EXPECT_EQ(origin, printed.Origins[0]);
}

// The dialog starts on an A4 page with the margins last accepted, 25 mm at first, and may go
// down to no margin at all.
TEST_F(PrintTest, PageSetupStartsOnA4WithTheMarginsLastAccepted) {
    StartWithDocument("1");
    SetUpPage(QMarginsF(5, 6, 7, 8));
    // Cancelled twice: the first start shows the margins just accepted, the second that cancelling
    // left them alone.
    SetUpPage(std::nullopt);
    SetUpPage(std::nullopt);
    ASSERT_EQ(pageSetupStarts.size(), 3u);
    const QMarginsF starts[] = {{25, 25, 25, 25}, {5, 6, 7, 8}, {5, 6, 7, 8}};
    for (size_t i = 0; i < 3; ++i) {
        const QPageLayout& layout = pageSetupStarts[i];
        EXPECT_EQ(layout.pageSize().id(), QPageSize::A4) << i;
        EXPECT_EQ(layout.margins(QPageLayout::Millimeter), starts[i]) << i;
        EXPECT_EQ(layout.minimumMargins(), QMarginsF(0, 0, 0, 0)) << i;
    }
    EXPECT_EQ(form->Document().PageMargins, QMarginsF(5, 6, 7, 8));
}

TEST_F(PrintTest, NothingIsPrintedWhenThePrintDialogIsCancelled) {
    StartWithDocument("1");
    // The hook has already named the output file by the time it returns false, so the file's
    // absence shows that no printing began.
    printAccepted = false;
    form->FilePrintSetup1->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintTest, APrinterThatCannotStartIsReportedInTheResultBar) {
    StartWithDocument("1");
    // A path beneath a regular file cannot be created, which makes the printer fail to start even
    // though the dialog was accepted.
    pdf = WriteFile("plain.txt", "not a folder") + "/printed.pdf";
    form->FilePrintSetup1->trigger();
    EXPECT_TRUE(Result().startsWith("Cannot print file \"" + dir.filePath("demo.tlw")))
        << Result().toStdString();
}

} // namespace
