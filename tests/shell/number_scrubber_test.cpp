// Scrubbing numbers in the editor by the events a person's keys, wheel and mouse make, on the
// offscreen platform.
#include "code_editor.h"
#include "document_literals.h"
#include "line_document.h"
#include "number_scrubber.h"
#include "qt_printers.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <vector>

namespace {

// Drives a TCodeEditor with synthetic key, mouse and wheel events and checks the text, undo
// history, caret and pointer shape they leave. Each test sets the text, addresses characters by
// their offset in it, and acts through AltKey, Drag or Wheel, which hold Alt unless Mouse is told
// otherwise. Events are delivered synchronously, so the result can be read on the next line
// without waiting. The editor is a fixture member, so every test starts with a fresh one and an
// empty undo history.
class ScrubberTest : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed: the editor member is a widget, and Qt needs
    // the application object before it.
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override {
        editor.resize(600, 300);
        editor.show();
    }

    void SetText(const QString& Lines) { editor.Lines().SetLines(Lines); }
    QString Text() const { return editor.Lines().AllLines(); }
    // The caret before the character at Offset of the lines.
    void PutCaret(int Offset) {
        QTextCursor caret = editor.textCursor();
        // Offsets count characters of the text, while the editor's own positions can differ where
        // the line model splits a long line, hence the conversion.
        caret.setPosition(editor.Lines().PositionOfOffset(Offset));
        editor.setTextCursor(caret);
    }
    void AltKey(Qt::Key Key, Qt::KeyboardModifiers More = Qt::NoModifier) {
        QTest::keyClick(&editor, Key, Qt::AltModifier | More);
    }
    // The middle of the character at Offset, in the viewport.
    QPoint PointOf(int Offset) const {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(editor.Lines().PositionOfOffset(Offset));
        const QRect before = editor.cursorRect(cursor);
        return {before.x() + editor.fontMetrics().horizontalAdvance('0') / 2, before.center().y()};
    }
    // Goes to the viewport, which is where a scroll area gets its mouse events. Buttons is the
    // state after the event: left for a press or a drag, none for a release. A move names no
    // button as its cause.
    void Mouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Modifiers = Qt::AltModifier) {
        QWidget* viewport = editor.viewport();
        QMouseEvent event(Type, At, viewport->mapToGlobal(At),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons,
                          Modifiers);
        QApplication::sendEvent(viewport, &event);
    }
    // A drag with Alt held from the character at Offset, through the moves given, in pixels.
    void Drag(int Offset, const std::vector<int>& Moves) {
        const QPoint start = PointOf(Offset);
        Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int dx : Moves) Mouse(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, start + QPoint(Moves.back(), 0), Qt::NoButton);
    }
    // Delta is in eighths of a degree, so 120 is one notch of a usual wheel and 240 is two.
    void Wheel(int Offset, int Delta) {
        QWheelEvent event(PointOf(Offset), editor.viewport()->mapToGlobal(PointOf(Offset)),
                          QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::AltModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &event);
    }

    TCodeEditor editor;
};

TEST_F(ScrubberTest, AltUpAndDownStepTheLiteralAtTheCaretAsOneUndoStep) {
    SetText("r:=2");
    PutCaret(4);
    for (int k = 0; k < 3; ++k) AltKey(Qt::Key_Up);
    EXPECT_EQ(Text(), "r:=5");
    EXPECT_TRUE(editor.IsModified());
    // Shift makes the step ten times as large: 5 - 10 = -5.
    AltKey(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "r:=-5");
    AltKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Text(), "r:=-4.9") << "the step stays that of the first step, a tenth of it";
    EXPECT_EQ(editor.textCursor().position(), 7) << "the caret stays at the literal's end";
    editor.undo();
    EXPECT_EQ(Text(), "r:=2");
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(ScrubberTest, AnEditBetweenStepsStartsANewUndoStep) {
    SetText("a:=1;b:=7");
    PutCaret(3);
    AltKey(Qt::Key_Up);
    // Offset 9 is the end of the text, just after the 7; a caret at either end of a literal
    // selects it.
    PutCaret(9);
    AltKey(Qt::Key_Down);
    AltKey(Qt::Key_Down);
    EXPECT_EQ(Text(), "a:=2;b:=5");
    editor.undo();
    EXPECT_EQ(Text(), "a:=2;b:=7") << "steps on another literal are a step of their own";
    PutCaret(3);
    AltKey(Qt::Key_Up);
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Semicolon);
    PutCaret(3);
    AltKey(Qt::Key_Up);
    editor.undo();
    // Only the last step, 3 to 4, is undone; the typed semicolon stays.
    EXPECT_EQ(Text(), "a:=3;b:=7;") << "typing ends a run of steps";
}

TEST_F(ScrubberTest, ADragIsOneUndoStepAndGoesBackWhereItStarted) {
    SetText("k := 0.50; Out(k)");
    // The move to 40 pixels is ten steps away, but the final one is less than the 4 pixels a step
    // takes.
    Drag(6, {4, 8, 40, 2});
    EXPECT_EQ(Text(), "k := 0.50; Out(k)") << "back at 2 pixels from the press: no step";
    // 1,000 steps of 4 pixels, and 390 squared more for the 3,900 pixels beyond the first 100.
    Drag(6, {8, 4000});
    // 1,000 + 152,100 = 153,100 steps of 0.01 make 1531.00, added to 0.50. The two decimals of the
    // literal set the step and are kept.
    EXPECT_EQ(Text(), "k := 1531.50; Out(k)");
    Drag(6, {-4, -8});
    EXPECT_EQ(Text(), "k := 1531.48; Out(k)");
    editor.undo();
    EXPECT_EQ(Text(), "k := 1531.50; Out(k)");
    editor.undo();
    EXPECT_EQ(Text(), "k := 0.50; Out(k)");
}

TEST_F(ScrubberTest, TheWheelStepsTheLiteralUnderThePointer) {
    SetText("x := 10; y := 3");
    // The caret stays away from both numbers, so only the pointer can choose the literal.
    PutCaret(0);
    Wheel(14, 120);
    Wheel(14, 240);
    Wheel(5, -120);
    EXPECT_EQ(Text(), "x := 9; y := 6");
    // Both wheel events on y merged into one undo step; the event on x began another, which is
    // undone first.
    editor.undo();
    EXPECT_EQ(Text(), "x := 10; y := 6");
    editor.undo();
    EXPECT_EQ(Text(), "x := 10; y := 3");
}

TEST_F(ScrubberTest, NothingScrubsWhileReadOnlyBusyOrWithoutAlt) {
    SetText("x := 4");
    PutCaret(6);
    editor.setReadOnly(true);
    AltKey(Qt::Key_Up);
    Drag(5, {40});
    // Each hindrance is lifted before the next is tried, so that one alone has to stop the step.
    editor.setReadOnly(false);
    editor.Scrubber().Busy = [] { return true; };
    AltKey(Qt::Key_Up);
    Wheel(5, 120);
    editor.Scrubber().Busy = [] { return false; };
    const QPoint start = PointOf(5);
    Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::NoModifier);
    Mouse(QEvent::MouseMove, start + QPoint(40, 0), Qt::LeftButton, Qt::NoModifier);
    Mouse(QEvent::MouseButtonRelease, start + QPoint(40, 0), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(Text(), "x := 4");
}

TEST_F(ScrubberTest, ThePointerShowsAResizeCursorOverANumberWhileAltIsHeld) {
    SetText("abc := 12");
    const auto cursorAt = [&](int Offset, Qt::KeyboardModifiers Modifiers) {
        // No button is down: this is hovering, not a drag.
        Mouse(QEvent::MouseMove, PointOf(Offset), Qt::NoButton, Modifiers);
        return editor.viewport()->cursor().shape();
    };
    EXPECT_EQ(cursorAt(8, Qt::AltModifier), Qt::SizeHorCursor);
    EXPECT_EQ(cursorAt(1, Qt::AltModifier), Qt::IBeamCursor);
    EXPECT_EQ(cursorAt(8, Qt::NoModifier), Qt::IBeamCursor);
}

// The line model holds long lines in pieces and some characters as stand-ins; a step writes
// the literal and nothing else.
TEST_F(ScrubberTest, AStepKeepsEveryOtherCharacterOfTheDocument) {
    // The first PieceLength characters end with the equals sign, so the number lies beyond the
    // first piece's length.
    const QString longLine = QString(TLineDocument::PieceLength - 3, u'a') + " := 1234;";
    // QTextDocument gives U+2028, U+2029 and U+FDD0 meanings of its own, and the emoji takes two
    // UTF-16 units, which shifts every offset after it.
    const QString lines = "// \u00E9\U0001F600 \u2028 \ufdd0\n\tw := 7;\r\n" + longLine +
                          "\nOut(\"9\", 8 \u2029 )\n5";
    SetText(lines);
    ASSERT_EQ(Text(), QString(lines).replace("\r\n", "\n"));
    const QString before = Text();
    struct Case {
        QString Literal, After;
    };
    const std::vector<Case> cases = {{"7;", "8;"}, {"1234", "1235"}, {"8 ", "9 "}, {"5", "6"}};
    QString expected = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Literal.toStdString());
        const int at = int(expected.lastIndexOf(c.Literal));
        PutCaret(at);
        AltKey(Qt::Key_Up);
        // Earlier steps stay in the expected text, and each replacement has the length of what it
        // replaces.
        expected.replace(at, c.Literal.size(), c.After);
        EXPECT_EQ(Text(), expected);
    }
}

} // namespace
