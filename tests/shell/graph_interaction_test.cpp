// The graph pane driven with the mouse and the graph commands: drags, popping the sheet out and
// back, saving the picture and printing it.
#include "async_workbench.h"
#include "graph_dialogs.h"
#include "paint_box.h"
#include "poppler_pdf.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Magenta, a colour that the grid and its labels do not use, and shades of it towards white.
bool Magentaish(QRgb Pixel) {
    return qRed(Pixel) == 255 && qBlue(Pixel) == 255 && qGreen(Pixel) < 160;
}

// Magenta lines from world (0, 0) to (2, 1) and on to (3, 0), with black axes.
const QString Lines = QStringLiteral("Color(1, 0, 1); Point(0, 0); Point(2, 1); Point(3, 0); "
                                     "Color(0, 0, 0)");

QRect LineBounds(const QImage& Picture) {
    QRect bounds;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (Magentaish(Picture.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

void MoveOver(QWidget* Box, QPoint Position, Qt::MouseButtons Buttons,
              Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, Position, Box->mapToGlobal(Position), Qt::NoButton, Buttons,
                     Keys);
    QCoreApplication::sendEvent(Box, &move);
}

int ImageIndex(const QAction* Action) {
    return Action->property("imageIndex").toInt();
}

class GraphInteraction : public WindowTest {
protected:
    // The window with the lines plotted and the pointer last seen at (100, 100).
    void StartWithLines() {
        Start();
        Insert(Lines);
        MoveOver(form->PaintBox1, {100, 100}, Qt::NoButton);
    }
    TView View() {
        Settle();
        return form->ShownResult().View;
    }
    QImage Shown() {
        Settle();
        return form->PaintBox1->Picture();
    }
    void DeleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Each drag goes from (100, 100) to (110, 95) in one move; Ctrl and Alt change nothing, and only
// the left button drags.
TEST_F(GraphInteraction, DragsChangeTheViewByTheModeChosen) {
    struct Case {
        const char* Name;
        QAction* TForm1::*Mode;
        Qt::MouseButtons Buttons;
        Qt::KeyboardModifiers Keys;
        TView Expected;
    };
    const TView start{20, 125.5, 40, 40, 0};
    const std::vector<Case> cases = {
        {"Move", &TForm1::GraphMove1, Qt::LeftButton, Qt::NoModifier, {30, 120.5, 40, 40, 0}},
        {"MoveWithCtrlAndAlt",
         &TForm1::GraphMove1,
         Qt::LeftButton,
         Qt::ControlModifier | Qt::AltModifier,
         {30, 120.5, 40, 40, 0}},
        {"MoveWithBothButtons",
         &TForm1::GraphMove1,
         Qt::LeftButton | Qt::RightButton,
         Qt::NoModifier,
         {30, 120.5, 40, 40, 0}},
        {"RightButtonOnly", &TForm1::GraphMove1, Qt::RightButton, Qt::NoModifier, start},
        {"NoButton", &TForm1::GraphScale1, Qt::NoButton, Qt::ShiftModifier, start},
        {"Scale", &TForm1::GraphScale1, Qt::LeftButton, Qt::NoModifier, {20, 125.5, 41, 39.5L, 0}},
        {"ScaleWithShift",
         &TForm1::GraphScale1,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {20, 125.5, 39.5L, 39.5L, 0}},
        {"Rotate",
         &TForm1::GraphRotate1,
         Qt::LeftButton,
         Qt::NoModifier,
         {20, 125.5, 40, 40, Extended(-5) / 50}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        (form.get()->*c.Mode)->trigger();
        form->Workbench().SetView(start);
        MoveOver(form->PaintBox1, {100, 100}, Qt::NoButton);
        MoveOver(form->PaintBox1, {110, 95}, c.Buttons, c.Keys);
        EXPECT_EQ(View().OriginX, c.Expected.OriginX);
        EXPECT_EQ(View().OriginY, c.Expected.OriginY);
        EXPECT_EQ(View().ScaleX, c.Expected.ScaleX);
        EXPECT_EQ(View().ScaleY, c.Expected.ScaleY);
        EXPECT_EQ(View().Angle, c.Expected.Angle);
        EXPECT_EQ(form->Graph().Drag.LastMouseX, 110);
        EXPECT_EQ(form->Graph().Drag.LastMouseY, 95);
    }
}

TEST_F(GraphInteraction, MoveDragCarriesThePaneWithThePointerAtOnce) {
    StartWithLines();
    const QRect before = LineBounds(Shown());
    ASSERT_FALSE(before.isEmpty());
    // The origin starts half way between two rows, so only an even step keeps its rounding.
    MoveOver(form->PaintBox1, {110, 94}, Qt::LeftButton);
    EXPECT_EQ(LineBounds(Shown()), before.translated(10, -6));
    MoveOver(form->PaintBox1, {200, 300}, Qt::RightButton);
    EXPECT_EQ(LineBounds(Shown()), before.translated(10, -6));
}

// A scale of 0 flattens the world onto the origin's row: the value stays, the lines lie along
// that row, and the next move draws them apart again.
TEST_F(GraphInteraction, ScaleReachingZeroFlattensThePictureAndKeepsTheValue) {
    StartWithLines();
    form->GraphScale1->trigger();
    const QRect before = LineBounds(Shown());
    const QString value = Result();
    MoveOver(form->PaintBox1, {100, -300}, Qt::LeftButton);
    EXPECT_EQ(View().ScaleY, 0);
    EXPECT_EQ(Result(), value);
    EXPECT_EQ(form->Graph().Drag.LastMouseY, -300);
    const QRect flat = LineBounds(Shown());
    EXPECT_EQ(flat.height(), 1);
    EXPECT_EQ(flat.width(), before.width());
    MoveOver(form->PaintBox1, {100, -100}, Qt::LeftButton);
    EXPECT_EQ(View().ScaleY, 20);
    EXPECT_EQ(Result(), value);
    EXPECT_GT(LineBounds(Shown()).height(), 1);
}

void Wheel(QWidget* Box, QPoint Position, int Steps) {
    QWheelEvent wheel(Position, Box->mapToGlobal(Position), QPoint(),
                      QPoint(0, Steps * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Box, &wheel);
}

// A wheel step forward 40 pixels right of and 20 above the origin gives scales of 50 and moves
// the origin 10 left and 5 down: what a scale drag of 100 pixels and a move drag give too.
TEST_F(GraphInteraction, WheelAndResetViewGiveThePictureOfTheSameViewByDrags) {
    StartWithLines();
    const QImage start = Shown();
    const TView creation = View();
    ASSERT_EQ(creation.OriginY, std::floor(creation.OriginY)) << "an even pane height at start";
    const QPoint pointer(int(creation.OriginX) + 40, int(creation.OriginY) - 20);
    const TView zoomedView{creation.OriginX - 10, creation.OriginY + 5, 50, 50, 0};

    Wheel(form->PaintBox1, pointer, 1);
    const QImage zoomed = Shown();
    EXPECT_EQ(View(), zoomedView);
    EXPECT_NE(zoomed, start);
    Wheel(form->PaintBox1, pointer, -1);
    EXPECT_EQ(Shown(), start);

    Wheel(form->PaintBox1, pointer, 2);
    form->GraphReset1->trigger();
    EXPECT_EQ(View(), creation);
    EXPECT_EQ(Shown(), start);

    form->GraphScale1->trigger();
    MoveOver(form->PaintBox1, {200, 200}, Qt::LeftButton);
    form->GraphMove1->trigger();
    MoveOver(form->PaintBox1, {190, 205}, Qt::LeftButton);
    EXPECT_EQ(View(), zoomedView);
    EXPECT_EQ(Shown(), zoomed);
}

// Each dialog of the graph's commands belongs to the pop-out window while the graph floats, so
// that it opens above that stay-on-top window instead of behind it.
TEST_F(GraphInteraction, DialogsOfTheFloatingGraphBelongToItsWindow) {
    Start();
    form->GraphMax1->trigger();
    QWidget* popOut = form->TabSheet3->window();
    ASSERT_NE(popOut, form.get());
    QList<QWidget*> parents;
    form->Graph().Dialogs.ChoosePictureFile = [&](QWidget* Parent) {
        parents << Parent;
        return WriteFile("plain.txt", "not a folder") + "/picture.bmp";
    };
    form->Document().Dialogs.ShowFileError = [&](QWidget* Parent, const QString&) {
        parents << Parent;
    };
    form->Graph().Dialogs.PreviewPrint = [&](QWidget* Parent, QPrinter&, const auto&) {
        parents << Parent;
        return false;
    };
    form->FileSaveAs2->trigger();
    form->GraphPrint1->trigger();
    Settle();
    EXPECT_EQ(parents, (QList<QWidget*>{popOut, popOut, popOut}));
    form->GraphMax1->trigger();
}

// The sheet floats in a window of its own, as large as it was docked, and comes back by either
// way of freeing that window.
TEST_F(GraphInteraction, GraphPopsOutAndDocksBack) {
    struct Case {
        const char* Name;
        void (*Dock)(TForm1& Form, QWidget* Window);
    };
    const Case cases[] = {
        {"MaximizeAgain", [](TForm1& Form, QWidget*) { Form.GraphMax1->trigger(); }},
        {"CloseBox", [](TForm1&, QWidget* Window) { Window->close(); }},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QSize docked = form->TabSheet3->size();
        form->GraphMax1->trigger();
        QPointer<QWidget> window = form->TabSheet3->window();
        ASSERT_NE(window.data(), form.get());
        EXPECT_EQ(window->windowTitle(), "Graph");
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(form->TabSheet3->size(), docked);
        EXPECT_EQ(window->frameGeometry().center(),
                  QGuiApplication::primaryScreen()->availableGeometry().center());
        EXPECT_EQ(form->PageControl1->indexOf(form->TabSheet3), -1);
        EXPECT_EQ(ImageIndex(form->GraphMax1), 61);
        Settle();
        EXPECT_EQ(form->ShownResult().Picture.size(), form->PaintBox1->size());

        c.Dock(*form, window);
        DeleteClosedWindows();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(form->PageControl1->indexOf(form->TabSheet3), 2);
        EXPECT_EQ(form->PageControl1->tabText(2), "Graph");
        EXPECT_EQ(ImageIndex(form->GraphMax1), 60);
    }
}

// A docked pane smaller than the pop-out window's own size floats at that size.
TEST_F(GraphInteraction, SmallDockedPanePopsOutAt320By240) {
    Start();
    form->resize(420, 300);
    Settle();
    const QSize docked = form->TabSheet3->size();
    ASSERT_LT(docked.width(), 320);
    form->GraphMax1->trigger();
    const QWidget* window = form->TabSheet3->window();
    EXPECT_EQ(window->frameGeometry().size(), QSize(320, 240));
    EXPECT_GE(form->TabSheet3->width(), docked.width());
    form->GraphMax1->trigger();
}

TEST_F(GraphInteraction, ExitWhileFloatingFreesThePopOutWindowAndTheSheetOnce) {
    Start();
    form->GraphMax1->trigger();
    QPointer<QWidget> window = form->TabSheet3->window();
    QPointer<QWidget> sheet = form->TabSheet3;
    form.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(sheet.isNull());
}

// The name's suffix decides the format, a Windows bitmap for any suffix but ".png".
TEST_F(GraphInteraction, PictureIsSavedAsItStandsAtThePanesSize) {
    struct Case {
        const char* Name;
        QString FileName;   // relative to the window's folder; empty: the dialog is cancelled
        const char* Format; // of the file written; nullptr: none is
    };
    const std::vector<Case> cases = {
        {"Bitmap", QStringLiteral("graph.bmp"), "bmp"},
        {"Png", QStringLiteral("graph.png"), "png"},
        {"PngInCapitals", QStringLiteral("GRAPH.PNG"), "png"},
        {"OtherSuffix", QStringLiteral("graph.picture"), "bmp"},
        {"FolderMissing", QStringLiteral("missing/graph.bmp"), nullptr},
        {"Cancelled", QString(), nullptr},
    };
    StartWithLines();
    form->resize(700, 520);
    Settle();
    const QImage picture = Shown();
    ASSERT_EQ(picture.size(), form->PaintBox1->size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = c.FileName.isEmpty() ? QString() : dir.filePath(c.FileName);
        form->Graph().Dialogs.ChoosePictureFile = [&](QWidget*) { return path; };
        const QString resultBefore = Result();
        form->FileSaveAs2->trigger();
        EXPECT_EQ(Shown(), picture);
        if (c.Format) {
            QImageReader file(path);
            EXPECT_EQ(file.format(), c.Format);
            EXPECT_EQ(file.read().convertToFormat(QImage::Format_RGB32), picture);
            EXPECT_EQ(Result(), resultBefore);
        } else if (!path.isEmpty()) {
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(Result().startsWith("Cannot write the picture to \"" +
                                            QDir::toNativeSeparators(path) + "\": "))
                << Result().toStdString();
            EXPECT_EQ(shownFileErrors.value(shownFileErrors.size() - 1), Result());
        } else {
            EXPECT_EQ(Result(), resultBefore);
        }
    }
}

TEST_F(GraphInteraction, CopyPicturePutsThePictureAsItStandsOnTheClipboard) {
    StartWithLines();
    QGuiApplication::clipboard()->clear();
    form->GraphCopy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Shown());
    EXPECT_FALSE(LineBounds(QGuiApplication::clipboard()->image()).isEmpty());
}

// The root element of an SVG file and its view box, as an XML parser reads it.
QString SvgViewBox(const QByteArray& Bytes) {
    QXmlStreamReader xml(Bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg")) return QString();
    return xml.attributes().value("viewBox").toString();
}

// ".svg" and ".pdf" in any case write the same view as paths and text once the workbench has
// drawn it; a file that cannot be written says so as for the pixels.
TEST_F(GraphInteraction, VectorPicturesAreSavedByTheirExtension) {
    StartWithLines();
    const QSize pane = form->PaintBox1->size();
    const QString viewBox = QStringLiteral("0 0 %1 %2").arg(pane.width()).arg(pane.height());
    for (const QString name : {"graph.svg", "GRAPH.PDF"}) {
        SCOPED_TRACE(name.toStdString());
        form->Graph().Dialogs.ChoosePictureFile = [&](QWidget*) { return dir.filePath(name); };
        form->FileSaveAs2->trigger();
        Settle();
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (name.endsWith(".svg")) {
            EXPECT_EQ(SvgViewBox(file.readAll()), viewBox);
        } else {
            const TPopplerPdf pdf = ReadWithPoppler(file.fileName());
            EXPECT_EQ(pdf.Pages, 1);
            EXPECT_NEAR(pdf.PageSize.width() / pdf.PageSize.height(),
                        double(pane.width()) / pane.height(), 0.01);
        }
    }
    const QString missing = dir.filePath("missing/graph.svg");
    form->Graph().Dialogs.ChoosePictureFile = [&](QWidget*) { return missing; };
    form->FileSaveAs2->trigger();
    EXPECT_TRUE(Result().startsWith("Cannot write the picture to \"" +
                                    QDir::toNativeSeparators(missing) + "\": "))
        << Result().toStdString();
}

// A vector picture asked for while a program without end runs waits for it; Esc stops both, and
// nothing is written.
TEST_F(GraphInteraction, AVectorPictureOfAStoppedRunIsNotWritten) {
    Start("", 60);
    form->Memo1->InsertLines(QStringLiteral("i := 0; While(1, (Point(i, 0); i := i + 1))"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->StatusBar1->currentMessage().startsWith("Calculating"); }, 5000));
    const QString path = dir.filePath("runaway.svg");
    form->Graph().Dialogs.ChoosePictureFile = [&](QWidget*) { return path; };
    form->FileSaveAs2->trigger();
    QTest::keyClick(form->Memo1, Qt::Key_Escape);
    EXPECT_EQ(Result(), "Calculation stopped");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(shownFileErrors.value(shownFileErrors.size() - 1),
              "Cannot write the picture to \"" + QDir::toNativeSeparators(path) +
                  "\": Calculation stopped");
}

// The bitmap goes on the clipboard at once and the SVG joins it once drawn, unless something
// else was copied meanwhile.
TEST_F(GraphInteraction, CopyPictureAddsTheSvgBesideTheBitmap) {
    StartWithLines();
    QClipboard* clipboard = QGuiApplication::clipboard();
    form->GraphCopy1->trigger();
    Settle();
    const QMimeData* copied = clipboard->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), Shown());
    const QByteArray svg = copied->data(QStringLiteral("image/svg+xml"));
    EXPECT_FALSE(SvgViewBox(svg).isEmpty());
    EXPECT_TRUE(svg.contains("stroke=\"#ff00ff\""));

    form->GraphCopy1->trigger();
    clipboard->setText(QStringLiteral("copied meanwhile"));
    Settle();
    EXPECT_EQ(clipboard->text(), "copied meanwhile");
    EXPECT_FALSE(clipboard->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
}

// The chosen type gives a name without a suffix its suffix, which decides the format.
TEST(PictureFileDialog, OffersBitmapsPngSvgAndPdfAndConfirmsOverwriting) {
    TestApplication();
    const std::unique_ptr<QFileDialog> dialog = NewPictureFileDialog(nullptr);
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{"Windows Bitmap (*.bmp)", "PNG image (*.png)", "SVG drawing (*.svg)",
                           "PDF document (*.pdf)", "All files (*.*)"}));
    EXPECT_EQ(dialog->defaultSuffix(), "bmp");
    // The user steps through the types in the dialog's list of them.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    for (const auto& [key, suffix] : {std::pair{Qt::Key_Down, "png"},
                                      {Qt::Key_Down, "svg"},
                                      {Qt::Key_Down, "pdf"},
                                      {Qt::Key_Down, "bmp"},
                                      {Qt::Key_Up, "pdf"},
                                      {Qt::Key_Up, "svg"}}) {
        QTest::keyClick(types, key);
        EXPECT_EQ(dialog->defaultSuffix(), suffix) << types->currentText().toStdString();
    }
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog->isSizeGripEnabled());
}

class GraphPrinting : public GraphInteraction {
protected:
    // Answers the preview by printing what it shows into a PDF file, or by closing it.
    void AnswerPreview(bool Print) {
        form->Graph().Dialogs.PreviewPrint = [this, Print](QWidget*, QPrinter& Printer,
                                                           const auto& Paint) {
            ++previews;
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(PdfPath());
            if (Print) Paint(Printer);
            return Print;
        };
    }
    QString PdfPath() const { return dir.filePath(QStringLiteral("graph.pdf")); }

    int previews = 0;
};

// Printed as paths and text for the page: the labels as large as on the screen, about 10
// points, the plot's lines a visible width; the pane and its view stay as they were.
TEST_F(GraphPrinting, PrintsTheViewAsPathsAndTextOnOnePage) {
    StartWithLines();
    AnswerPreview(true);
    const QImage picture = Shown();
    const TView view = View();
    form->GraphPrint1->trigger();
    Settle();
    EXPECT_EQ(previews, 1);
    const TPopplerPdf pdf = ReadWithPoppler(PdfPath());
    ASSERT_TRUE(pdf.Read);
    EXPECT_EQ(pdf.Pages, 1);
    EXPECT_EQ(pdf.Images, 0);
    // A word's box is some 1.1 times its font's size: values of 8 to 10 points, the axis names
    // and the origin's "0" of 12.
    QStringList texts;
    for (const TPdfWord& word : pdf.Words) {
        texts << word.Text;
        const bool name = QStringList{"X", "Y", "0"}.contains(word.Text);
        EXPECT_GE(word.Box.height(), (name ? 12 : 8) * 1.05) << word.Text.toStdString();
        EXPECT_LE(word.Box.height(), (name ? 12 : 10) * 1.15) << word.Text.toStdString();
    }
    for (const char* label : {"X", "Y", "0", "1", "2", "3", "-1"})
        EXPECT_TRUE(texts.contains(QLatin1String(label))) << label;
    // At 300 dots to the inch a line of a 96th of an inch is three dots wide.
    const QImage page = RenderedPage(PdfPath(), 300);
    const QRect magenta = LineBounds(page);
    ASSERT_FALSE(magenta.isEmpty());
    int thickest = 0;
    for (int x = magenta.left(); x <= magenta.right(); ++x) {
        int run = 0;
        for (int y = magenta.top(); y <= magenta.bottom(); ++y)
            run += Magentaish(page.pixel(x, y)) ? 1 : 0;
        thickest = std::max(thickest, run);
    }
    EXPECT_GE(thickest, 2);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(Shown(), picture);
}

TEST_F(GraphPrinting, ClosingThePreviewPrintsNothing) {
    StartWithLines();
    AnswerPreview(false);
    form->GraphPrint1->trigger();
    Settle();
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(QFile::exists(PdfPath()));
}
} // namespace
