// The graph pane on a real X server, driven as a person drives it: the mouse and the keys come
// from xdotool through the X server, and the tests read the widgets, the pictures and the screen.
// The tests named HighDensity run with QT_SCALE_FACTOR=2, the others without.
#include "async_workbench.h"
#include "paint_box.h"
#include "pointer_coordinates.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace {

constexpr int WaitMs = 10000;
constexpr QRgb Magenta = 0xFFFF00FF;
const QString Runaway = QStringLiteral("; i := 0; While(1, i := i + 1)");

// xdotool's mouse and keys, delivered by the X server to whatever window is under the pointer
// or has the focus.
void Xdo(const QStringList& Arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), Arguments);
    ASSERT_TRUE(xdotool.waitForFinished(WaitMs)) << Arguments.join(' ').toStdString();
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

void Key(const QString& Keys) {
    Xdo({QStringLiteral("key"), Keys});
}

// Where a point of Widget is on the X screen, in the screen's own pixels.
QPoint ScreenPixel(const QWidget* Widget, QPoint Point) {
    const QPointF global = QPointF(Widget->mapToGlobal(Point)) * Widget->devicePixelRatioF();
    return {int(std::lround(global.x())), int(std::lround(global.y()))};
}

void MoveMouseTo(const QWidget* Widget, QPoint Point) {
    const QPoint pixel = ScreenPixel(Widget, Point);
    Xdo({QStringLiteral("mousemove"), QString::number(pixel.x()), QString::number(pixel.y())});
}

bool WaitFor(const std::function<bool()>& Condition) {
    return QTest::qWaitFor(Condition, WaitMs);
}

int CountMagenta(const QImage& Picture) {
    int count = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) count += Picture.pixel(x, y) == Magenta;
    return count;
}

class GraphWindow : public WindowTest {
protected:
    void StartActive(double TimeLimitSeconds = 60) {
        Start("", TimeLimitSeconds);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    TView ShownView() { return form->ShownResult().View; }
    bool Focused(const QWidget* Widget) {
        return WaitFor([&] { return Widget->hasFocus(); });
    }
    QString Coordinates() { return form->CoordinatesLabel->text(); }
    // The pixel of the paint box at which the creation view has the world point (X, Y).
    QPoint PixelOf(Extended X, Extended Y) {
        const TScreenPoint p = WorldToScreen(ShownView(), X, Y);
        return {int(p.X), int(p.Y)};
    }
};

// The status bar says where the pointer is over the graph, docked and popped out; leaving the
// graph clears it.
TEST_F(GraphWindow, CoordinatesFollowTheMouse) {
    StartActive();
    QWidget* box = form->PaintBox1;
    MoveMouseTo(box, PixelOf(2, 1));
    EXPECT_TRUE(WaitFor([&] { return Coordinates() == "x = 2, y = 1"; }))
        << Coordinates().toStdString();
    MoveMouseTo(box, PixelOf(0.25L, -0.5L));
    EXPECT_TRUE(WaitFor([&] { return Coordinates() == "x = 0.25, y = -0.5"; }))
        << Coordinates().toStdString();
    MoveMouseTo(form->Memo1, {40, 40});
    EXPECT_TRUE(WaitFor([&] { return Coordinates().isEmpty(); })) << Coordinates().toStdString();

    form->GraphMax1->trigger();
    QWidget* popOut = form->TabSheet3->window();
    ASSERT_NE(popOut, form.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popOut));
    Settle();
    const QStatusBar* popOutBar = popOut->findChild<QStatusBar*>();
    ASSERT_NE(popOutBar, nullptr);
    MoveMouseTo(box, PixelOf(3, -2));
    EXPECT_TRUE(WaitFor([&] { return Coordinates() == "x = 3, y = -2"; }))
        << Coordinates().toStdString();
    EXPECT_EQ(popOutBar->currentMessage(), "x = 3, y = -2");
    form->GraphMax1->trigger();
}

// F6 takes the focus from the editor to the result bar and the graph, which shows it; there the
// arrows move the view, + and - zoom about the centre and 0 resets it. Tab in the editor still
// indents, Ctrl+Tab turns the pages, and F6 reaches the graph and back while it floats.
TEST_F(GraphWindow, KeysMoveTheFocusAndTheGraph) {
    StartActive();
    const TView start = ShownView();
    const QPoint centre(form->PaintBox1->width() / 2, form->PaintBox1->height() / 2);
    ASSERT_TRUE(form->Memo1->hasFocus());
    Key("F6");
    ASSERT_TRUE(Focused(form->Edit1));
    const QRgb unfocused = form->PaintBox1->grab().toImage().pixel(0, centre.y());
    Key("F6");
    ASSERT_TRUE(Focused(form->PaintBox1));
    const QRgb highlight =
        form->PaintBox1->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    EXPECT_EQ(form->PaintBox1->grab().toImage().pixel(0, centre.y()), highlight);
    EXPECT_NE(unfocused, highlight);

    Key("Right");
    EXPECT_TRUE(WaitFor([&] { return ShownView().OriginX == start.OriginX - 20; }));
    Key("Up");
    EXPECT_TRUE(WaitFor([&] { return ShownView().OriginY == start.OriginY + 20; }));
    const TWorldPoint atCentre = ScreenToWorld(ShownView(), centre.x(), centre.y());
    Key("plus");
    EXPECT_TRUE(WaitFor([&] { return ShownView().ScaleX == 40 * ZoomFactor; }));
    const TWorldPoint stillAtCentre = ScreenToWorld(ShownView(), centre.x(), centre.y());
    EXPECT_NEAR(double(stillAtCentre.X), double(atCentre.X), 1e-12);
    EXPECT_NEAR(double(stillAtCentre.Y), double(atCentre.Y), 1e-12);
    Key("minus");
    EXPECT_TRUE(WaitFor([&] { return ShownView().ScaleX == 40; }));
    Key("0");
    EXPECT_TRUE(WaitFor([&] { return ShownView() == start; }));

    Key("shift+F6");
    EXPECT_TRUE(Focused(form->Edit1));
    Key("shift+F6");
    ASSERT_TRUE(Focused(form->Memo1));
    Key("Tab");
    EXPECT_TRUE(WaitFor([&] { return form->Memo1->Lines().AllLines() == "  "; }));

    ASSERT_EQ(form->PageControl1->currentIndex(), 2);
    // Output, Variables, Graph and Sliders, round.
    for (const auto& [keys, page] : {std::pair{"ctrl+Tab", 3},
                                     {"ctrl+Tab", 0},
                                     {"ctrl+Tab", 1},
                                     {"ctrl+shift+Tab", 0},
                                     {"ctrl+shift+Tab", 3}}) {
        Key(keys);
        EXPECT_TRUE(WaitFor([&] { return form->PageControl1->currentIndex() == page; })) << keys;
    }

    form->GraphMax1->trigger();
    QWidget* popOut = form->TabSheet3->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popOut));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Memo1->setFocus();
    for (int area = 0; area < 3; ++area) Key("F6"); // the result bar, the page shown, the graph
    EXPECT_TRUE(Focused(form->PaintBox1));
    EXPECT_TRUE(QTest::qWaitForWindowActive(popOut));
    Key("Left");
    EXPECT_TRUE(WaitFor([&] { return ShownView().OriginX == start.OriginX + 20; }));
    Key("F6");
    EXPECT_TRUE(Focused(form->Memo1));
    form->GraphMax1->trigger();
}

// After a stop, or the time limit met at start, a wheel notch over the graph comes back at once
// with the grid at the new view and no plot: a run would go on for a minute. The panes keep what
// they showed; F9 and a new text calculate again.
TEST_F(GraphWindow, AfterAStopAWheelNotchStartsNoRun) {
    struct Case {
        const char* Name;
        double TimeLimit;
        QString Result, Output;
    } cases[] = {
        {"stop", 60, QStringLiteral("Calculation stopped"), QStringLiteral("plotted\n")},
        {"time limit at start", 0.3, QStringLiteral("Calculation time limit exceeded"),
         QStringLiteral("plotted\n")},
    };
    const QString plot = QStringLiteral(
        "Out(\"plotted\"); Color(1, 0, 1); Point(0, 0); Point(2, 1); Point(3, -1); Color(0, 0, 0)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool stop = c.TimeLimit > 1;
        if (stop) {
            StartActive(c.TimeLimit);
            Insert(plot);
            ASSERT_GT(CountMagenta(form->PaintBox1->Picture()), 0);
            form->Memo1->InsertLines(Runaway);
            ASSERT_TRUE(WaitFor(
                [&] { return form->StatusBar1->currentMessage().startsWith("Calculating"); }));
            Key("Escape");
        } else {
            WriteFile(QStringLiteral("runaway.tlw"), (plot + Runaway).toUtf8());
            StartActive(c.TimeLimit);
            form->OpenCommandLineDocument(dir.filePath(QStringLiteral("runaway.tlw")));
        }
        EXPECT_TRUE(WaitFor([&] { return form->Edit1->text() == c.Result; }))
            << form->Edit1->text().toStdString();
        EXPECT_TRUE(WaitFor(
            [&] { return form->HintLabel->text() == "Stopped \u2014 F9 calculates again"; }));
        Settle();
        EXPECT_EQ(form->Memo2->Lines().AllLines(), c.Output);

        MoveMouseTo(form->PaintBox1, {100, 100});
        Xdo({QStringLiteral("click"), QStringLiteral("4")});
        EXPECT_TRUE(WaitFor([&] { return ShownView().ScaleX == 40 * ZoomFactor; }));
        EXPECT_TRUE(WaitFor([&] { return !form->Workbench().Busy(); }));
        EXPECT_EQ(form->Edit1->text(), c.Result);
        EXPECT_EQ(form->HintLabel->text(), "Stopped \u2014 F9 calculates again");
        EXPECT_EQ(CountMagenta(form->PaintBox1->Picture()), 0);
        EXPECT_EQ(Output(), c.Output);

        form->Memo1->setFocus();
        Key("F9");
        EXPECT_TRUE(WaitFor([&] { return form->Workbench().Busy(); }));
        Key("Escape");
        EXPECT_TRUE(WaitFor([&] { return !form->Workbench().Busy(); }));
        // A new text calculates, and the status bar no longer says the graph stopped.
        form->Memo1->Lines().SetLines(QStringLiteral("1 + 1"));
        EXPECT_EQ(Result(), "2");
        EXPECT_EQ(form->HintLabel->text(), "");
        form.reset();
    }
}

// At a scale factor of 2 the picture has the screen's own pixels: on the screen the curve's
// pixels are not doubled into 2 x 2 blocks. Drags, the wheel and the coordinates stay in the
// pane's pixels.
TEST_F(GraphWindow, HighDensityCurveIsDrawnAtTheScreensPixels) {
    StartActive();
    ASSERT_EQ(form->PaintBox1->devicePixelRatioF(), 2) << "run with QT_SCALE_FACTOR=2";
    Insert(QStringLiteral("Color(1, 0, 1); Point(-1, -3); Point(9, 2); Color(0, 0, 0)"));
    const QImage picture = form->PaintBox1->Picture();
    EXPECT_EQ(picture.size(), form->PaintBox1->size() * 2);
    EXPECT_EQ(picture.devicePixelRatio(), 2);

    // The screen's pixels under the paint box, once the X server shows the new picture.
    QWidget* box = form->PaintBox1;
    QImage screen;
    ASSERT_TRUE(WaitFor([&] {
        screen = form->screen()->grabWindow(0).toImage().copy(
            QRect(ScreenPixel(box, {0, 0}), box->size() * 2));
        return CountMagenta(screen) > 0;
    }));
    int curve = 0, doubled = 0;
    for (int y = 0; y + 1 < screen.height(); y += 2)
        for (int x = 0; x + 1 < screen.width(); x += 2) {
            const QRgb a = screen.pixel(x, y), b = screen.pixel(x + 1, y),
                       c = screen.pixel(x, y + 1), d = screen.pixel(x + 1, y + 1);
            if (a != Magenta && b != Magenta && c != Magenta && d != Magenta) continue;
            ++curve;
            doubled += a == b && b == c && c == d;
        }
    EXPECT_GT(curve, 100);
    EXPECT_EQ(doubled, 0);

    const TView start = ShownView();
    MoveMouseTo(box, PixelOf(2, 1));
    EXPECT_TRUE(WaitFor([&] { return Coordinates() == "x = 2, y = 1"; }))
        << Coordinates().toStdString();
    const QPoint from = ScreenPixel(box, {100, 100});
    Xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
         QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
         QString::number(from.x() + 40), QString::number(from.y() + 20), QStringLiteral("mouseup"),
         QStringLiteral("1")});
    EXPECT_TRUE(WaitFor([&] {
        return ShownView().OriginX == start.OriginX + 20 &&
               ShownView().OriginY == start.OriginY + 10;
    }));
    Xdo({QStringLiteral("click"), QStringLiteral("5")});
    EXPECT_TRUE(WaitFor([&] { return ShownView().ScaleX == 40 / ZoomFactor; }));
}

} // namespace
