// The main window driven as a user drives it: typing, the result bar, the panes, the graph.
#include "async_workbench.h"
#include "control_bar.h"
#include "paint_box.h"
#include "unit2.h"
#include "variable_list.h"
#include "window_fixture.h"
#include "window_start.h"

#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// Compares exact colours with the alpha byte masked off, so 0xFFFF0000 and 0x00FF0000 count as the
// same red. A pixel blended with its surroundings, as at a smoothed edge, is not counted.
int CountPixels(const QImage& Picture, QRgb Color) {
    int count = 0;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if ((Picture.pixel(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF)) ++count;
    return count;
}

// The text after four keys, 2*3+, lacks its last operand, so the bar has to show an error at that
// moment. The fifth key completes 2*3+1, and the error must give way to 7 without any further
// action.
TEST_F(WindowTest, TypingCalculatesEveryKeystroke) {
    Start();
    QTest::keyClicks(form->Memo1, QStringLiteral("2*3+"));
    EXPECT_EQ(Result(), "Expression excepted");
    QTest::keyClick(form->Memo1, '1');
    EXPECT_EQ(Result(), "7");
}

// One program with what each of three places shows after its run. Variables lists name and value
// in the order of the rows, so a wrong order fails the comparison as a wrong value does.
struct ProgramCase {
    const char* Program;
    const char* Result;
    const char* Output;
    Rows Variables;
};

TEST_F(WindowTest, ResultBarOutputPaneAndVariableListShowTheRun) {
    // The cases separate two kinds of failure. "(1 + 2" does not compile, so the Out(1) in front
    // of it prints nothing; Ln(0) fails while running, so "1; " stays printed and q is listed with
    // 0. Rows follow the order of assignment, b before a, and names differing only in case, a and
    // A, are two variables.
    const ProgramCase cases[] = {
        {"x := 2;\nOut(\"x=\", x);\nx * 3", "6", "x=2; \n", {{"x", "2"}}},
        {"#out(Hi);\n1", "1", "Hi", {}},
        {"b := 1; a := 2.5;", "2.5", "", {{"b", "1"}, {"a", "2.5"}}},
        {"a := 1; A := 5; a", "1", "", {{"a", "1"}, {"A", "5"}}},
        {"y := 1 / 0", "Division by zero", "", {{"y", "1"}}},
        {"Out(1);\n(1 + 2", ") not found", "", {}},
        {"Out(1); q := Ln(0)", "Floating point division by zero", "1; \n", {{"q", "0"}}},
        {"", "Empty source code", "", {}},
    };
    Start();
    for (const ProgramCase& c : cases) {
        // All cases share one window, so each also proves that output and variables of the case
        // before it are gone. The last case relies on this: an empty program must leave both panes
        // empty.
        form->Memo1->clear();
        Insert(QString::fromUtf8(c.Program));
        EXPECT_EQ(Result(), c.Result) << c.Program;
        EXPECT_EQ(Output(), c.Output) << c.Program;
        EXPECT_EQ(Variables(), c.Variables) << c.Program;
    }
}

// The document uses a function and a variable that it does not define: k is 3 in the library, so
// Twice(3 + 1) gives 8. The library's variable is listed as the document's own would be, while its
// function gets no row.
TEST_F(WindowTest, StandardLibraryStandsInFrontOfTheDocument) {
    Start("Twice(x) = 2 * x; k := 3;");
    Insert(QStringLiteral("Twice(k + 1)"));
    EXPECT_EQ(Result(), "8");
    EXPECT_EQ(Variables(), (Rows{{"k", "3"}}));
}

TEST_F(WindowTest, ImmediateCalculatingOffFreezesThePanesUntilCalculate) {
    Start();
    Insert(QStringLiteral("Out(1); 1 + 1"));
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
    // Everything below depends on the box being off, so the test ends here if the click did not
    // switch it.
    ASSERT_FALSE(form->CheckBox1->isChecked());
    Insert(QStringLiteral(" + 1"));
    // The text now reads 1 + 1 + 1, yet the bar keeps the 2 of the last calculation. Clearing the
    // text must not touch the output pane either.
    EXPECT_EQ(Result(), "2");
    form->Memo1->clear();
    EXPECT_EQ(Output(), "1; \n");
    Insert(QStringLiteral("5 * 5"));
    // The button calculates the present text, so the old "1; " goes because 5 * 5 prints nothing.
    // It also switches immediate calculation on again, which the last expectation checks.
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(Result(), "25");
    EXPECT_EQ(Output(), "");
    EXPECT_TRUE(form->CheckBox1->isChecked());
}

TEST_F(WindowTest, TabInsertsTwoBlanksInPlaceOfTheSelection) {
    // Anchor and Position are the two ends of the selection as character offsets. Equal values
    // mean a bare caret, and Position is where the caret stands.
    struct Case {
        const char* Text;
        int Anchor, Position;
        Qt::Key Key;
        const char* Expected;
    };
    // With "abcd", offsets 1 and 3 select "bc", which two blanks replace, giving "a  d". Offsets 4
    // and 0 select everything backwards, so the direction of the selection must not matter.
    // Shift+Tab inserts blanks just as Tab does.
    const Case cases[] = {
        {"ab", 1, 1, Qt::Key_Tab, "a  b"},
        {"abcd", 1, 3, Qt::Key_Tab, "a  d"},
        {"abcd", 4, 0, Qt::Key_Tab, "  "},
        {"ab", 2, 2, Qt::Key_Backtab, "ab  "},
    };
    Start();
    for (const Case& c : cases) {
        form->Memo1->Lines().SetLines(QString::fromUtf8(c.Text));
        QTextCursor cursor = form->Memo1->textCursor();
        // The first call moves anchor and caret together; the second, with KeepAnchor, moves only
        // the caret. In the other order the selection would collapse.
        cursor.setPosition(c.Anchor);
        cursor.setPosition(c.Position, QTextCursor::KeepAnchor);
        form->Memo1->setTextCursor(cursor);
        QTest::keyClick(form->Memo1, c.Key);
        EXPECT_EQ(form->Memo1->Lines().AllLines(), c.Expected) << c.Text;
    }
}

// Looks at the editor's extra selections, which lie over the text without being part of it, and
// takes a wavy underline anywhere among them as the error mark.
bool ErrorUnderlined(const QPlainTextEdit& Editor) {
    for (const QTextEdit::ExtraSelection& s : Editor.extraSelections())
        if (s.format.underlineStyle() == QTextCharFormat::WaveUnderline) return true;
    return false;
}

// The double click selects the error's own character, whatever preparation removed in front
// of it; the underline and the status bar mark it while the error stands.
TEST_F(WindowTest, DoubleClickOnTheResultBarSelectsTheErrorsCharacter) {
    // Start is the offset in the whole document where the selection begins, whereas Place counts
    // lines and columns from 1. An empty Place also means that no underline is expected.
    struct Case {
        const char* Program;
        const char* Selected; // nullptr: the caret stays where it was
        int Start;
        const char* Place;
    };
    // In the third case the first line takes offsets 0 to 18 and its line break 19. The tab is 20
    // and "y:=Sin+" fills 21 to 27, so the 2 stands at 28. On its own line it is column 9, the tab
    // counting as one column. The comment in braces still counts towards the offset.
    const Case cases[] = {
        {"Sin+1", "1", 4, "Line 1, column 5"},
        {"a:=Sin+1", "1", 7, "Line 1, column 8"},
        {"x:=7; { a comment }\n\ty:=Sin+2", "2", 28, "Line 2, column 9"},
        {"x:=7;\ny:=(1", "", 11, "Line 2, column 6"}, // past the end: the caret goes there
        {"z:=1/0", nullptr, 0, ""},                   // raised while evaluating, no position
        {"Ln(0)", nullptr, 0, ""},                    // a fault leaves no engine error
        {"", nullptr, 0, ""},                         // the empty source's position 0
    };
    // The library is not empty here, so an offset that wrongly included its text would miss the
    // expected character in the cases below.
    Start("Twice(x) = 2 * x;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        form->Memo1->Lines().SetLines(QString::fromUtf8(c.Program));
        Settle();
        EXPECT_EQ(form->ErrorPlaceLabel->text(), c.Place);
        EXPECT_EQ(ErrorUnderlined(*form->Memo1), *c.Place != 0);
        // Puts the caret at a known place: the cases without a position expect it still at 0 after
        // the double click, and the others expect it to have moved.
        form->Memo1->moveCursor(QTextCursor::Start);
        // Takes the focus away from the editor first; otherwise the later check that the double
        // click brings it back would pass without proving anything.
        form->Edit1->setFocus();
        QTest::mouseDClick(form->Edit1, Qt::LeftButton);
        const QTextCursor cursor = form->Memo1->textCursor();
        EXPECT_EQ(form->focusWidget(), form->Memo1);
        EXPECT_EQ(cursor.selectedText(), c.Selected ? c.Selected : "");
        EXPECT_EQ(cursor.selectionStart(), c.Start);
    }
}

// The mark goes once the error is mended.
TEST_F(WindowTest, ErrorMarkGoesWhenTheErrorIsMended) {
    Start();
    Insert(QStringLiteral("a := (1 + "));
    ASSERT_EQ(Result(), ") not found");
    EXPECT_TRUE(ErrorUnderlined(*form->Memo1));
    Insert(QStringLiteral("2)"));
    EXPECT_EQ(Result(), "3");
    EXPECT_FALSE(ErrorUnderlined(*form->Memo1));
    EXPECT_EQ(form->ErrorPlaceLabel->text(), "");
}

// The result 1 is on show first, so the message has to replace something. The zero timer fires
// inside processEvents, so the exception leaves a handler called by the event loop and not the
// body of the test.
TEST_F(WindowTest, ExceptionEscapingAHandlerIsShownInTheResultBar) {
    Start();
    Insert(QStringLiteral("1"));
    QTimer::singleShot(0, form.get(), [] { throw std::runtime_error("The disk is on fire"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(Result(), "The disk is on fire");
}

TEST_F(WindowTest, GraphPaneShowsThePlottedPicture) {
    Start();
    Insert(QStringLiteral("Color(1, 0, 0); Point(0, 0); Point(2, 1)"));
    const QImage& picture = form->PaintBox1->Picture();
    EXPECT_EQ(picture.size(), form->PaintBox1->size());
    // Asks for more than 60 pure red pixels over the two points, so a point must be a visible blot
    // and not a single pixel. The exact shape is left open.
    EXPECT_GT(CountPixels(picture, qRgb(255, 0, 0)), 60);
    const QImage shown = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both images are brought to one format without alpha before the comparison, so only the
    // visible colours decide whether the pane shows the picture unchanged.
    EXPECT_EQ(shown, picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(WindowTest, ProgramThatFailsToCompileKeepsTheLastPicture) {
    Start();
    Insert(QStringLiteral("Point(0, 0); Point(2, 1)"));
    // A copy, not a reference: the comparisons below need the picture as it was before the edits,
    // whatever the pane holds by then.
    const QImage before = form->PaintBox1->Picture();
    Insert(QStringLiteral("; Point(3, 3"));
    EXPECT_EQ(Result(), ") not found after parameters");
    EXPECT_EQ(form->PaintBox1->Picture(), before);
    // The bracket completes Point(3, 3), so the program compiles again and the picture must
    // change. This shows that the old picture was held back by the error and not by a pane that
    // had stopped updating.
    Insert(QStringLiteral(")"));
    EXPECT_NE(form->PaintBox1->Picture(), before);
}

TEST_F(WindowTest, PictureFollowsThePanesSize) {
    Start();
    for (QSize client : {QSize(700, 520), QSize(500, 380)}) {
        form->resize(client);
        Settle();
        EXPECT_EQ(form->PaintBox1->Picture().size(), form->PaintBox1->size());
    }
}

// The pane shows the picture it was given: painting it, however often, asks the workbench for
// nothing, and each change that the picture depends on asks for one job.
TEST_F(WindowTest, PaintsAskForNothingAndEachChangeForOneJob) {
    // Make carries out one change in the running window, and Jobs is the number of RunStarted
    // signals it may cause, neither more nor fewer.
    struct Case {
        const char* Change;
        std::function<void()> Make;
        int Jobs;
    };
    Start();
    Insert(QStringLiteral("Point(0, 0); Point(2, 1)"));
    const std::vector<Case> cases = {
        {"updates",
         [&] {
             for (int i = 0; i < 5; ++i) {
                 form->PaintBox1->update();
                 QCoreApplication::processEvents();
             }
         },
         0},
        {"repaints",
         [&] {
             form->PaintBox1->repaint();
             form->repaint();
         },
         0},
        {"page away and back",
         [&] {
             form->PageControl1->setCurrentIndex(0);
             QCoreApplication::processEvents();
             form->PageControl1->setCurrentIndex(2);
         },
         0},
        {"same size", [&] { form->resize(form->size()); }, 0},
        {"another screen of the same pixels",
         [&] {
             // Sent by hand to the pane, as no second screen is needed for it. The pixel ratio
             // stays the same, so the picture still fits and no run is due.
             QEvent moved(QEvent::ScreenChangeInternal);
             QCoreApplication::sendEvent(form->PaintBox1, &moved);
         },
         0},
        {"resize", [&] { form->resize(form->size() + QSize(40, 30)); }, 1},
        {"edit", [&] { form->Memo1->InsertLines(u"; Point(3, 0)"); }, 1},
        {"new text with a function",
         [&] {
             // Replaces the whole text at once, with a function among the new lines. It must still
             // count as one change, not as a removal and an insertion with a run each.
             form->Memo1->Lines().SetLines(
                 QStringLiteral("g(x) = 2 * x; Point(0, 0); Point(g(1), 1)"));
         },
         1},
        {"view reset", [&] { form->GraphReset1->trigger(); }, 1},
    };
    // Created after the first program was inserted, so the run of that edit is not counted.
    QSignalSpy started(&form->Workbench(), &TAsyncWorkbench::RunStarted);
    for (const Case& c : cases) {
        started.clear();
        c.Make();
        // Lets the work caused by the change come to rest before counting. Counting earlier could
        // miss a run, or charge it to the next case.
        Settle();
        EXPECT_EQ(started.size(), c.Jobs) << c.Change;
        EXPECT_EQ(form->PaintBox1->Picture().size(), form->PaintBox1->size()) << c.Change;
    }
}

TEST_F(WindowTest, BarsStayThirteenPixelsNarrowerThanTheControlBar) {
    Start();
    // The widths go down and then up again, so the bars have to follow the control bar in both
    // directions.
    for (int width : {760, 420, 589}) {
        form->resize(width, 419);
        QCoreApplication::processEvents();
        const int expected = form->ControlBar1->width() - 13;
        EXPECT_EQ(form->ActionMainMenuBar1->width(), expected) << width;
        EXPECT_EQ(form->ActionToolBar1->width(), expected) << width;
        EXPECT_EQ(form->Panel1->width(), expected) << width;
    }
}

TEST_F(WindowTest, StartsWithTheDocumentOfTheCommandLine) {
    TestApplication();
    TCommandLine line;
    line.File = WriteFile("demo.tlw", "x := 4;\r\nOut(x);\r\nx * 2\r\n").toStdString();
    form = StartWindow(line, dir.path());
    // The file has CRLF line ends and a last line break. The editor holds plain \n between its
    // lines, EditorText gives CRLF back, and the final break appears in neither.
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "x := 4;\nOut(x);\nx * 2");
    EXPECT_EQ(form->EditorText(), "x := 4;\r\nOut(x);\r\nx * 2");
    EXPECT_EQ(Result(), "8");
    EXPECT_EQ(Output(), "4; \n");
    EXPECT_FALSE(form->Memo1->IsModified());
    EXPECT_EQ(ShownTitle(), "Tallywick 2.1 - demo.tlw");
    EXPECT_NE(form->Form2, nullptr);
    EXPECT_FALSE(form->Form2->isVisible());
}

// The message box stays until read; the window goes on with a new document.
TEST_F(WindowTest, UnreadableCommandLineDocumentIsShownInAMessageBox) {
    TestApplication();
    QDir(dir.path()).mkdir("folder");
    for (const char* name : {"missing.tlw", "folder"}) {
        TCommandLine line;
        line.File = dir.filePath(name).toStdString();
        QString shown;
        // Has to be set up before StartWindow, because the box opens during that call and holds it
        // until closed. The text is copied into shown before closing, and is read only after the
        // call has returned.
        AnswerNextModal([&shown](QWidget* Dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(Dialog)) shown = box->text();
            Dialog->close();
        });
        form = StartWindow(line, dir.path());
        EXPECT_TRUE(shown.startsWith("Cannot open file \"" + dir.filePath(name) + "\": "))
            << name << ": " << shown.toStdString();
        EXPECT_EQ(form->Memo1->Lines().AllLines(), "") << name;
        EXPECT_EQ(ShownTitle(), "Tallywick 2.1 - Untitled1.tlw") << name;
        EXPECT_FALSE(form->Memo1->IsModified()) << name;
        EXPECT_FALSE(form->isWindowModified()) << name;
    }
}

// The status bar says what most likely went wrong; a message shown meanwhile covers the hint
// only while it stands, and a run without a hint clears it.
TEST_F(WindowTest, StatusBarShowsTheHintOfTheRun) {
    Start();
    const QString hint = QStringLiteral("Pont is not a function; did you mean Point?");
    Insert(QStringLiteral("Pont(1, 2)"));
    EXPECT_EQ(Result(), ") not found after parameters");
    EXPECT_EQ(form->HintLabel->text(), hint);
    EXPECT_TRUE(form->HintLabel->isVisible());
    // A temporary message makes QStatusBar hide its ordinary widgets, the hint label among them,
    // and clearing it brings them back. The label must then be visible with its text unchanged.
    form->StatusBar1->showMessage(QStringLiteral("Not found"));
    form->StatusBar1->clearMessage();
    EXPECT_TRUE(form->HintLabel->isVisible());
    EXPECT_EQ(form->HintLabel->text(), hint);
    form->Memo1->selectAll();
    Insert(QStringLiteral("Sin(1)"));
    EXPECT_EQ(form->HintLabel->text(), "");
}

// The program assigns 1 and then loops assigning 2 until the limit ends it. What was printed
// stays, and the list shows 2, the value from inside the loop.
TEST_F(WindowTest, TimeLimitOfTheCommandLineBoundsTheWindowsRuns) {
    TestApplication();
    TCommandLine line;
    line.TimeLimitSeconds = 0.2;
    line.File = WriteFile("loop.tlw", "Out(1); a := 1; While(1, a := 2)").toStdString();
    form = StartWindow(line, dir.path());
    EXPECT_EQ(Result(), "Calculation time limit exceeded");
    EXPECT_EQ(Output(), "1; \n");
    EXPECT_EQ(Variables(), (Rows{{"a", "2"}}));
}

} // namespace

namespace {
const QString Runaway = QStringLiteral("i := 0; While(1, i := i + 1)");

// A program without end never holds the window up: keys are taken while it runs, the status bar
// says so, Esc stops it, the newest text's result comes, and closing asks its question at once.
TEST_F(WindowTest, ProgramWithoutEndLeavesTheWindowAnswering) {
    Start("", 60);
    // Gives the result bar a complete result, the 1 that must still be on show while the endless
    // program runs.
    Insert(QStringLiteral("1"));
    form->Memo1->selectAll();
    // The trailing // opens a comment, so the keys typed next change the text without changing
    // what the program does.
    form->Memo1->InsertLines(Runaway + " // ");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->StatusBar1->currentMessage().startsWith("Calculating"); }, 5000));
    EXPECT_TRUE(form->ToolsStop1->isEnabled());
    // Keys typed into the comment are taken at once, and each edit restarts the run.
    QTest::keyClicks(form->Memo1, QStringLiteral("key"));
    EXPECT_EQ(form->Memo1->Lines().AllLines(), Runaway + " // key");
    // The timer's function can run only if the event loop turns. Together with Busy() being true
    // afterwards, this shows that the window's thread is free while the calculation goes on.
    bool eventLoopRuns = false;
    QTimer::singleShot(0, form.get(), [&] { eventLoopRuns = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return eventLoopRuns; }, 1000));
    EXPECT_TRUE(form->Workbench().Busy());
    EXPECT_EQ(form->Edit1->text(), "1"); // the last complete run stays shown meanwhile

    QTest::keyClick(form->Memo1, Qt::Key_Escape);
    EXPECT_EQ(Result(), "Calculation stopped");
    EXPECT_EQ(form->Memo1->Lines().AllLines(), Runaway + " // key");
    // Waited for rather than checked at once, since the action may be disabled a little after the
    // result bar has changed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->ToolsStop1->isEnabled(); }, 5000));

    form->Memo1->selectAll();
    QTest::keyClicks(form->Memo1, QStringLiteral("6*7"));
    EXPECT_EQ(Result(), "42");

    // Appended behind 6*7, so the document has unsaved changes and an endless run under way when
    // the window is closed.
    form->Memo1->InsertLines(";" + Runaway);
    int asked = 0;
    // Answers No in place of a dialog and counts the calls: close() must succeed without saving,
    // after asking exactly once.
    form->Document().Dialogs.AskToSave = [&](QWidget*, const QString&) {
        ++asked;
        return TSaveAnswer::No;
    };
    EXPECT_TRUE(form->close());
    EXPECT_EQ(asked, 1);
}
TEST_F(WindowTest, AMissingStandardLibraryIsSaidInTheStatusBar) {
    Start(std::nullopt);
    EXPECT_TRUE(form->StatusBar1->currentMessage().contains(dir.filePath("StdLib.tlw")))
        << form->StatusBar1->currentMessage().toStdString();
    EXPECT_EQ(Result(), "Empty source code"); // calculated as an empty library
    // The first window is destroyed before the second start. That start has a library which exists
    // but is empty, and it must give no message: only an absent library is worth one.
    form.reset();
    Start("");
    EXPECT_EQ(form->StatusBar1->currentMessage(), "");
}

// A FIFO without a writer in the library's place: the window starts at once, without it.
TEST_F(WindowTest, AStandardLibraryThatIsNotARegularFileIsSaidAtOnce) {
    const QString library = dir.filePath("StdLib.tlw");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does so here. A start that simply opened the path would hang, so the file's kind must be
    // found out first.
    ASSERT_EQ(mkfifo(QFile::encodeName(library).constData(), 0600), 0);
    Start(std::nullopt);
    EXPECT_EQ(form->StatusBar1->currentMessage(),
              "No standard library: " + library + " is not a regular file");
    EXPECT_EQ(Result(), "Empty source code");
}

// At the default size every tab caption and a value of 15 digits with its exponent show whole,
// and the graph takes a share of the width that grows with the window and the splitter.
TEST_F(WindowTest, DefaultLayoutShowsTabsValuesAndAUsefulGraph) {
    Start();
    // The value is -0.666... times 10^-300, shown as -6.66666666666667E-301: sign, 15 digits and a
    // three-digit exponent, which makes it a long text for the value column.
    Insert(QStringLiteral("v := -2/3*10^-300"));
    const QTabBar* tabs = form->PageControl1->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab))) << tab;
        const int caption = tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab));
        EXPECT_GT(tabs->tabRect(tab).width(), caption + tabs->iconSize().width()) << tab;
    }
    // A QTabBar shows its scroll buttons, which are QToolButton children, when the tabs do not
    // fit. Visible ones would mean that some caption is out of reach.
    for (const QToolButton* scroll : tabs->findChildren<QToolButton*>())
        EXPECT_FALSE(scroll->isVisible());
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    const TVariableList* list = form->ValueListEditor1;
    const QString value = list->model()->index(0, 1).data().toString();
    EXPECT_EQ(value, "-6.66666666666667E-301");
    EXPECT_GT(list->columnWidth(1), list->fontMetrics().horizontalAdvance(value));
    EXPECT_LE(list->columnViewportPosition(1) + list->columnWidth(1), list->viewport()->width());

    form->PageControl1->setCurrentWidget(form->TabSheet3);
    const int graphWidth = form->PaintBox1->width();
    // States two fifths of the window in whole numbers: for a window 760 wide, the graph must be
    // at least 304.
    EXPECT_GE(graphWidth * 5, form->width() * 2);
    form->resize(form->size() + QSize(300, 100));
    Settle();
    // Of the 300 pixels added to the window's width, at least half must go to the graph.
    EXPECT_GE(form->PaintBox1->width(), graphWidth + 150);
    const int wider = form->PaintBox1->width();
    const QList<int> sizes = form->Splitter1->sizes();
    // Moves 100 pixels from the first pane to the second and keeps the sum, so the splitter has
    // nothing to share out and the graph must grow by exactly 100.
    form->Splitter1->setSizes({sizes[0] - 100, sizes[1] + 100});
    Settle();
    EXPECT_EQ(form->PaintBox1->width(), wider + 100);
}

// The name column widens to a long name, and keeps a width the user gave it across runs.
TEST_F(WindowTest, NameColumnFitsTheNamesAndKeepsItsWidth) {
    Start();
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    const QString name = QStringLiteral("distanceFromTheOrigin");
    Insert(name + QStringLiteral(" := 3; b := 2"));
    TVariableList* list = form->ValueListEditor1;
    const int fitted = list->columnWidth(0);
    EXPECT_GT(fitted, list->fontMetrics().horizontalAdvance(name));
    // The value column may start at half the viewport's width at the latest, so even a long name
    // leaves half the list for values. For a viewport of 300, the limit is 150.
    EXPECT_LT(list->columnViewportPosition(1), list->viewport()->width() / 2 + 1);
    list->horizontalHeader()->resizeSection(0, fitted + 40);
    // The long name disappears with this text, so a column fitted anew would shrink. Its width
    // must stay as it was set.
    form->Memo1->Lines().SetLines(QStringLiteral("b := 2"));
    Settle();
    EXPECT_EQ(list->columnWidth(0), fitted + 40);
}

} // namespace

namespace {
// An error in the standard library is no place in the document: nothing is selected, and the
// status bar names the library's line.
TEST_F(WindowTest, ErrorInTheStandardLibraryIsNamedNotSelected) {
    // The library's second line lacks an operand, while the document's only line is correct. The
    // error can therefore come from the library alone.
    Start("k := 1;\r\nm := 2 + ;");
    Insert(QStringLiteral("k"));
    EXPECT_EQ(Result(), "Invalid symbol");
    EXPECT_TRUE(form->ErrorPlaceLabel->text().startsWith("Standard library, line 2, column "));
    EXPECT_FALSE(ErrorUnderlined(*form->Memo1));
    form->Memo1->moveCursor(QTextCursor::End);
    QTest::mouseDClick(form->Edit1, Qt::LeftButton);
    EXPECT_FALSE(form->Memo1->textCursor().hasSelection());
    EXPECT_EQ(form->StatusBar1->currentMessage(), "The error lies in the standard library, line 2");
}

// Hovering a variable's name shows its value after the last complete run.
TEST_F(WindowTest, HoveringAVariableShowsItsValue) {
    Start();
    Insert(QStringLiteral("width := 2.5; height := width * 4"));
    QTextCursor cursor = form->Memo1->textCursor();
    // With "width := 2.5; " in front, the name begins at offset 14, so the caret position 16 lies
    // inside the word and not at its edge.
    cursor.setPosition(form->Memo1->Lines().AllLines().indexOf("height") + 2);
    // cursorRect is given in the viewport's coordinates, which is why the event goes to the
    // viewport and the global position is mapped from there.
    const QPoint place = form->Memo1->cursorRect(cursor).center();
    QHelpEvent hover(QEvent::ToolTip, place, form->Memo1->viewport()->mapToGlobal(place));
    QCoreApplication::sendEvent(form->Memo1->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), "height = 10");
}
} // namespace
