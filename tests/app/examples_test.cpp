// Every example document through the batch mode, with the standard library beside the
// executable as the window has it: its value, a line of its output, and a picture that shows
// more than the grid of an empty program.
#include "../shell/qt_printers.h"
#include "tallywick_process.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

struct ExampleCase {
    const char* Name;
    const char* Value;
    const char* OutputLine;
};

const ExampleCase Examples[] = {
    {"damped_wave", "1.60905347687382", "half-life:1.7329; "},
    {"lissajous", "1.5", "frequencies:3; 2; "},
    {"mandelbrot", "1.6259375", "area:1.6259; "},
    {"newton", "0.739085133215161", "step1; -0.49656; "},
    {"recursion", "511", "Fib(15) =610; "},
    {"rose", "9.8174770424681", "area:9.8175; 9.8175; "},
    {"spiral", "2.99609180370493", "points:503; "},
    {"statistics", "1.68147233938413", "spread:0.71581; "},
    {"trapezoid", "3.04166666666667", "error:0.041667; "},
};

constexpr int Width = 320, Height = 240;

QDir ExamplesFolder() {
    return QDir(TallywickFolder() + "/examples");
}

QImage Picture(const QString& Document, const QTemporaryDir& Dir, const QByteArray& Input = {}) {
    const QString path = Dir.filePath("picture.png");
    RunTallywick(
        {"--batch", Document, "--size", QString("%1x%2").arg(Width).arg(Height), "--graph", path},
        Input);
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The pixels that differ, but for the axes, whose colour is the pen's at the end of a run.
int PlottedPixels(const QImage& Picture, const QImage& Empty) {
    int plotted = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            plotted += x != 20 && y != Height / 2 && Picture.pixel(x, y) != Empty.pixel(x, y);
    return plotted;
}

TEST(Examples, EachShowsItsValueItsOutputAndAPlot) {
    QTemporaryDir dir;
    const QImage empty = Picture("-", dir);
    ASSERT_EQ(empty.size(), QSize(Width, Height));
    for (const ExampleCase& c : Examples) {
        SCOPED_TRACE(c.Name);
        const QString document = ExamplesFolder().filePath(QString(c.Name) + ".tlw");
        const TRun run = RunTallywick({"--batch", document});
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Out.section('\n', 0, 0), c.Value);
        EXPECT_TRUE(run.Out.split('\n').contains(c.OutputLine)) << run.Out.toStdString();
        EXPECT_EQ(run.Err, "");
        EXPECT_GE(PlottedPixels(Picture(document, dir), empty), 200);
    }
}

TEST(Examples, EveryExampleHasItsCase) {
    std::set<QString> named;
    for (const ExampleCase& c : Examples) named.insert(QString(c.Name) + ".tlw");
    const QStringList files = ExamplesFolder().entryList({"*.tlw"}, QDir::Files);
    EXPECT_EQ(std::set<QString>(files.begin(), files.end()), named);
}

} // namespace
