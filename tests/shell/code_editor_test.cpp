/*
 * Checks the code editor's cursor placement, its marks and its line-number gutter. Text goes in
 * through Lines(), and the results are read from the cursors, extra selections and geometry that
 * the editor exposes. Parenthesis matching also needs a TSyntaxHighlighter attached to the editor,
 * because parentheses in comments and strings must not count. The parenthesis marks, the
 * current-line tint and the error marks share one list of extra selections, so the small helpers
 * pick out one kind each.
 */
#include "code_editor.h"
#include "qt_printers.h"
#include "syntax_highlighter.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QTextBlock>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct PlaceCase {
    int Line, Column;
    QString Selected;
    int Position; // where the cursor stands, -1 for a null cursor
};

TEST(CodeEditorTest, CharacterCursorCountsLinesAndCharacters) {
    TestApplication();
    TCodeEditor editor;
    editor.Lines().SetLines(u"ab\n\u00E9x\U0001F600y\n");
    const std::vector<PlaceCase> cases = {
        {1, 1, "a", 1}, {1, 2, "b", 2}, {1, 3, "", 2}, {2, 1, "\u00E9", 4}, {2, 3, "\U0001F600", 7},
        {2, 4, "y", 8}, {2, 9, "", 8},  {3, 1, "", 9}, {4, 1, "", -1},
    };
    for (const PlaceCase& c : cases) {
        const QTextCursor cursor = editor.CharacterCursor(c.Line, c.Column);
        const QString where = QString("line %1, column %2").arg(c.Line).arg(c.Column);
        EXPECT_EQ(cursor.isNull() ? -1 : cursor.position(), c.Position) << where.toStdString();
        EXPECT_EQ(cursor.selectedText(), c.Selected) << where.toStdString();
    }
    editor.SelectCharacter(2, 4);
    EXPECT_EQ(editor.textCursor().selectedText(), "y");
}

// The current-line tint has no selected text and is left out. Sorting frees the cases from the
// order in which the editor adds its marks.
std::vector<int> BracketMarks(const TCodeEditor& Editor) {
    std::vector<int> positions;
    for (const QTextEdit::ExtraSelection& mark : Editor.extraSelections())
        if (mark.cursor.hasSelection()) positions.push_back(mark.cursor.selectionStart());
    std::sort(positions.begin(), positions.end());
    return positions;
}

struct BracketCase {
    const char* Name;
    QString Text;
    // A position between characters: 0 stands before the first one.
    int Caret;
    std::vector<int> Marks;
};

// With the caret between two parentheses the one before it wins: in "((1)+2)" at caret 1, that is
// position 0, whose partner is 6. In Out(")") the parenthesis at 5 is inside the string, so 3
// pairs with 7.
TEST(CodeEditorTest, MarksTheMatchingParenthesisOfCode) {
    TestApplication();
    const std::vector<BracketCase> cases = {
        {"after a closing parenthesis", "(1+2)", 5, {0, 4}},
        {"before an opening parenthesis", "(1+2)", 0, {0, 4}},
        {"the one before the caret first", "((1)+2)", 1, {0, 6}},
        {"nested", "((1)+2)", 2, {1, 3}},
        {"one in a brace comment does not count", "( { ) } )", 0, {0, 8}},
        {"one in a string does not count", "Out(\")\")", 3, {3, 7}},
        {"over lines and a comment", "(\n1 (* ) *)\n)", 0, {0, 12}},
        {"backwards over lines", "(\n1 (* ) *)\n)", 13, {0, 12}},
        {"one in a comment has no partner", "{ ( } 1", 2, {}},
        {"unmatched", "(1", 0, {}},
        {"no parenthesis at the caret", "a + b", 2, {}},
    };
    for (const BracketCase& c : cases) {
        TCodeEditor editor;
        TSyntaxHighlighter highlighter(editor, editor.palette());
        QCoreApplication::processEvents(); // Qt starts highlighting in the event loop
        editor.Lines().SetLines(c.Text);
        QTextCursor caret = editor.textCursor();
        // The caret is placed after the text is set, since the position must exist in the
        // document.
        caret.setPosition(c.Caret);
        editor.setTextCursor(caret);
        EXPECT_EQ(BracketMarks(editor), c.Marks) << c.Name;
    }
}

bool HasWavyUnderline(const TCodeEditor& Editor) {
    const QList<QTextEdit::ExtraSelection> marks = Editor.extraSelections();
    return std::any_of(marks.begin(), marks.end(), [](const QTextEdit::ExtraSelection& mark) {
        return mark.format.underlineStyle() == QTextCharFormat::WaveUnderline;
    });
}

bool HasCurrentLineTint(const TCodeEditor& Editor) {
    const QList<QTextEdit::ExtraSelection> marks = Editor.extraSelections();
    return std::any_of(marks.begin(), marks.end(), [](const QTextEdit::ExtraSelection& mark) {
        // The tint is recognised by its full-width property, which makes a selection without text
        // cover the whole line.
        return mark.format.boolProperty(QTextFormat::FullWidthSelection);
    });
}

// Moving the caret makes the editor renew its own marks, which must not drop the error marks. Each
// SetErrorMarks call replaces the earlier list, so an empty one clears the error and leaves the
// tint.
TEST(CodeEditorTest, ErrorMarksStandBesideTheEditorsOwn) {
    TestApplication();
    TCodeEditor editor;
    editor.Lines().SetLines(u"x := (1\ny");
    QTextEdit::ExtraSelection error;
    error.cursor = editor.CharacterCursor(1, 6);
    error.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    editor.SetErrorMarks({error});
    EXPECT_TRUE(HasWavyUnderline(editor));
    EXPECT_TRUE(HasCurrentLineTint(editor));
    editor.moveCursor(QTextCursor::End);
    EXPECT_TRUE(HasWavyUnderline(editor)) << "moving the caret keeps the error marks";
    EXPECT_TRUE(HasCurrentLineTint(editor));
    editor.SetErrorMarks({});
    EXPECT_FALSE(HasWavyUnderline(editor));
    EXPECT_TRUE(HasCurrentLineTint(editor));
}

// The gutter stands left of the text, as wide as the room the text leaves it.
int RoomLeftOfText(const TCodeEditor& Editor) {
    return Editor.viewport()->geometry().left() - Editor.contentsRect().left();
}

// Eight line breaks make nine lines, as the empty text after the last break counts as a line. One
// more break gives ten, the first number with two digits, and the text must move right by the same
// amount as the gutter grows.
TEST(CodeEditorTest, TheGutterWidensForMoreDigits) {
    TestApplication();
    TCodeEditor editor;
    editor.Lines().SetLines(QString("\n").repeated(8));
    const int nineLines = editor.GutterWidth();
    EXPECT_EQ(RoomLeftOfText(editor), nineLines);
    editor.moveCursor(QTextCursor::End);
    editor.InsertLines(u"\n");
    EXPECT_GT(editor.GutterWidth(), nineLines);
    EXPECT_EQ(RoomLeftOfText(editor), editor.GutterWidth());
}

} // namespace
