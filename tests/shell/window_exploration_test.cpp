// Exploring a program in the window as a person does it on a real X server, through xdotool:
// scrubbing a number with Alt and the keys or a drag, and moving and playing the sliders.
#include "document_literals.h"
#include "slider_row.h"
#include "sliders_pane.h"
#include "window_fixture.h"

#include "paint_box.h"
#include "qt_printers.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// A line from the origin to (k, k), and k as the value.
QString LineTo(const QString& K) {
    // K is text, so the same call gives the program to load and the exact text to expect after a
    // change: "12" gives "k := 12; Point(0, 0); Point(k, k); k".
    return "k := " + K + "; Point(0, 0); Point(k, k); k";
}

class ExplorationTest : public WindowTest {
protected:
    // The window with Path's document, the pointer over the editor and the caret at the end.
    void StartWith(const QString& Path) {
        Start();
        ASSERT_TRUE(form->Document().Load(Path));
        Settle();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        PointAt(form->Memo1->viewport(), QPoint(20, 20));
        // The click gives the editor the focus; without it ctrl+End could go to another control.
        // The wait below is needed because xdotool ends before the window has handled the keys.
        Xdotool({"click", "1", "key", "ctrl+End"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Memo1->textCursor().atEnd(); }));
    }

    // Runs xdotool to its end: the X server has the input then, and the window takes it as
    // its events come.
    static void Xdotool(const QStringList& Arguments) {
        QProcess xdotool;
        xdotool.start("xdotool", Arguments);
        // This wait blocks without running the window's event loop, so no caller may expect an
        // effect right after the call; each waits for it with qWaitFor.
        ASSERT_TRUE(xdotool.waitForFinished(10000)) << Arguments.join(' ').toStdString();
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }
    // Gives the arguments instead of running them, so that a test can join moves, buttons and keys
    // into one xdotool run. Point is in Widget's own coordinates; xdotool needs those of the
    // screen.
    static QStringList At(const QWidget* Widget, QPoint Point) {
        const QPoint global = Widget->mapToGlobal(Point);
        return {"mousemove", QString::number(global.x()), QString::number(global.y())};
    }
    static void PointAt(const QWidget* Widget, QPoint Point) { Xdotool(At(Widget, Point)); }
    static void Click(const QWidget* Widget) {
        Xdotool(At(Widget, Widget->rect().center()) + QStringList{"click", "1"});
    }

    void StartWithLine() { StartWith(WriteFile("line.tlw", (LineTo("2") + "\r\n").toUtf8())); }
    void UndoInTheEditor() {
        // A click on a slider or on Play happened outside the editor, so the editor takes the
        // focus back before the key is sent. The caller waits for the text.
        form->Memo1->setFocus();
        Xdotool({"key", "ctrl+z"});
    }
    static void PlayUntilTheValueMoves(TSliderRow& Row) {
        Click(Row.PlayButton);
        // Works only with StartWithLine, whose value starts at 2. It watches the label because the
        // text stays unchanged during a play.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Row.ValueLabel->text() != "2"; }));
    }

    // Returns the outcome instead of asserting, so that the test itself stops on a timeout and can
    // add its own message.
    bool WaitForText(const QString& Text) {
        return QTest::qWaitFor([&] { return form->Memo1->Lines().AllLines() == Text; });
    }
    QString Text() const { return form->Memo1->Lines().AllLines(); }
    QImage Picture() const { return form->PaintBox1->Picture(); }

    // Returns a reference, so it can only use EXPECT: the ASSERT macros need a function that
    // returns void. The document must have exactly one slider.
    TSliderRow& ShowSliders() {
        QTabBar* tabs = form->PageControl1->tabBar();
        const int index = form->PageControl1->indexOf(form->TabSheet4);
        Xdotool(At(tabs, tabs->tabRect(index).center()) + QStringList{"click", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->SlidersPane1->isVisible(); }));
        EXPECT_EQ(form->SlidersPane1->Rows().size(), 1u);
        TSliderRow& row = *form->SlidersPane1->Rows().front();
        // Laid out and shown: where its controls are on the screen is known.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Before the layout is done the handle's place would be wrong, and a drag of 60 pixels
        // needs a slider with room for it.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return row.Slider->isVisible() && row.Slider->width() > 100; }));
        return row;
    }
    // QSlider keeps its own way of filling the style option protected, so the option is built
    // here. The style derives the handle from range and position: in a range of 0 to 10, the value
    // 2 puts it about a fifth along the groove.
    static QPoint HandleCenter(const QSlider& Slider) {
        QStyleOptionSlider option;
        option.initFrom(&Slider);
        option.orientation = Slider.orientation();
        option.minimum = Slider.minimum();
        option.maximum = Slider.maximum();
        option.sliderPosition = option.sliderValue = Slider.value();
        return Slider.style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &Slider)
            .center();
    }
};

TEST_F(ExplorationTest, AltUpStepsTheNumberSaveKeepsItAndOneUndoTakesTheStepsBack) {
    const QString path = WriteFile("radius.tlw", "r:=2\r\n");
    StartWith(path);
    // Each key adds one: 2, 3, 4, 5.
    Xdotool({"key", "alt+Up", "alt+Up", "alt+Up"});
    ASSERT_TRUE(WaitForText("r:=5"));
    EXPECT_EQ(Result(), "5");
    Xdotool({"key", "ctrl+s"});
    // The file may only be read once the save is through; the cleared modified mark tells that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Document().IsModified(); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "r:=5\r\n");
    // A single undo must take back all three steps, and the save in between must not split them or
    // end the undo history.
    Xdotool({"key", "ctrl+z"});
    ASSERT_TRUE(WaitForText("r:=2"));
    EXPECT_EQ(Result(), "2");
}

TEST_F(ExplorationTest, AnAltDragOverANumberChangesItAndThePicture) {
    StartWithLine();
    const QImage before = Picture();
    QTextCursor literal = form->Memo1->textCursor();
    // In "k := 2" the digit follows five characters, so position 5 is the caret place just before
    // it; three pixels further right the pointer is over the digit itself.
    literal.setPosition(5);
    const QPoint start = form->Memo1->cursorRect(literal).center() + QPoint(3, 0);
    // Alt goes down before the button and up after it, so the whole drag is made with Alt held. 40
    // pixels turn 2 into 12, which is one step for every four pixels.
    Xdotool(At(form->Memo1->viewport(), start) + QStringList{"keydown", "alt", "mousedown", "1"} +
            At(form->Memo1->viewport(), start + QPoint(20, 0)) +
            At(form->Memo1->viewport(), start + QPoint(40, 0)) +
            QStringList{"mouseup", "1", "keyup", "alt"});
    ASSERT_TRUE(WaitForText(LineTo("12"))) << Text().toStdString();
    // The text changes before the calculation that redraws the picture has ended.
    Settle();
    EXPECT_NE(Picture(), before);
    EXPECT_EQ(form->Memo1->viewport()->cursor().shape(), Qt::IBeamCursor) << "Alt is up again";
}

TEST_F(ExplorationTest, ASliderDragChangesTheLiteralAndThePicture) {
    StartWithLine();
    TSliderRow& row = ShowSliders();
    EXPECT_EQ(row.NameLabel->text(), "k");
    EXPECT_EQ(row.ValueLabel->text(), "2");
    const QImage before = Picture();
    const QPoint handle = HandleCenter(*row.Slider);
    Xdotool(At(row.Slider, handle) + QStringList{"mousedown", "1"} +
            At(row.Slider, handle + QPoint(30, 0)) + At(row.Slider, handle + QPoint(60, 0)) +
            QStringList{"mouseup", "1"});
    // The changed text alone could be a state in the middle of the drag, so the button must be up
    // as well before label and text are compared.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !row.Slider->isSliderDown() && Text() != LineTo("2"); }));
    const QString value = row.ValueLabel->text();
    // How far 60 pixels go depends on the slider's width and range, so no exact value is expected,
    // only a larger one that label and text agree on.
    EXPECT_GT(value.toInt(), 2);
    EXPECT_EQ(Text(), LineTo(value));
    Settle();
    EXPECT_NE(Picture(), before);
    UndoInTheEditor();
    ASSERT_TRUE(WaitForText(LineTo("2"))) << "one undo for the drag";
}

TEST_F(ExplorationTest, PlayAdvancesTheValueWithoutEditingAndStopWritesItOnce) {
    StartWithLine();
    TSliderRow& row = ShowSliders();
    const QImage before = Picture();
    PlayUntilTheValueMoves(row);
    // The label moves first; the calculation brings the picture and the result later, so both are
    // waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Picture() != before && form->Edit1->text() != "2"; }))
        << "the picture and the result follow";
    EXPECT_EQ(Text(), LineTo("2"));
    EXPECT_FALSE(form->Document().IsModified()) << "nothing is written while it plays";
    Click(row.PlayButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->SlidersPane1->Playing() == nullptr; }));
    // Read only after the play has ended, when the value no longer moves on.
    const QString stopped = row.ValueLabel->text();
    EXPECT_EQ(Text(), LineTo(stopped));
    EXPECT_TRUE(form->Document().IsModified());
    EXPECT_EQ(Result(), stopped);
    // Result() has waited for the calculation of the written text, which must not move the slider
    // again.
    EXPECT_EQ(row.ValueLabel->text(), stopped) << "stopped on its value";
    UndoInTheEditor();
    ASSERT_TRUE(WaitForText(LineTo("2"))) << "one undo for the play";
}

TEST_F(ExplorationTest, AnEditWhilePlayingEndsThePlayAndWritesNothing) {
    StartWithLine();
    TSliderRow& row = ShowSliders();
    PlayUntilTheValueMoves(row);
    PointAt(form->Memo1->viewport(), QPoint(20, 20));
    // The program now ends in k+1. The result 3 is therefore 2+1, which shows that the value
    // reached by the play did not get into the calculation.
    Xdotool({"click", "1", "key", "ctrl+End", "type", "+1"});
    ASSERT_TRUE(WaitForText(LineTo("2") + "+1"));
    EXPECT_EQ(form->SlidersPane1->Playing(), nullptr);
    EXPECT_EQ(Result(), "3");
    EXPECT_TRUE(QTest::qWaitFor([&] { return row.ValueLabel->text() == "2"; }))
        << "the slider shows the document's value again";
}

} // namespace
