/*
 * Checks an editor whose lines do not match the blocks of its text document: a line longer than
 * PieceLength is spread over several blocks, and short lines may share one. The tests load text
 * through Lines(), change it with keys, the clipboard or InsertLines, and compare the lines read
 * back with a plain QString edited in the same way. Document positions also count the block breaks
 * inside a long line, so tests that place the caret convert between positions and offsets in the
 * line. Undo, change signals and snapshots are held to whole lines too.
 */
#include "code_editor.h"
#include "line_document.h"
#include "qt_printers.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace {

// Long texts are sized from this constant, so they still reach past the cuts if its value changes.
constexpr qsizetype PieceLength = TLineDocument::PieceLength;

// The editor's own text functions see blocks: outside the editor they cannot be called on it.
template <class Editor>
concept ReadsText = requires(const Editor& E) {
    // Because Editor is a template parameter, a call that is missing or not accessible makes the
    // concept false instead of stopping the build.
    E.toPlainText();
};
template <class Editor>
concept WritesText = requires(Editor& E) {
    E.setPlainText(QString());
};
template <class Editor>
concept InsertsText = requires(Editor& E) {
    E.insertPlainText(QString());
};
template <class Editor>
concept FindsText = requires(Editor& E) {
    E.find(QString());
};
template <class Editor>
concept GivesDocument = requires(const Editor& E) {
    E.document();
};
// The QPlainTextEdit half of each assertion shows that the expression itself is valid, so the
// other half cannot pass merely because of a misspelt call.
static_assert(ReadsText<QPlainTextEdit> && !ReadsText<TCodeEditor>);
static_assert(WritesText<QPlainTextEdit> && !WritesText<TCodeEditor>);
static_assert(InsertsText<QPlainTextEdit> && !InsertsText<TCodeEditor>);
static_assert(FindsText<QPlainTextEdit> && !FindsText<TCodeEditor>);
static_assert(GivesDocument<QPlainTextEdit> && !GivesDocument<TCodeEditor>);

QString Statements(qsizetype Length) {
    // The statement is 12 characters long, and one copy more than the whole division gives is
    // always enough to cut from: for 30 characters, 3 copies make 36 and left() keeps 30.
    return QStringLiteral("x := x + 1; ").repeated(Length / 12 + 1).left(Length);
}

void Press(TCodeEditor& Editor, Qt::Key Key, const QString& Text = {},
           Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    // sendEvent delivers the key before it returns, so callers can check the text at once.
    QCoreApplication::sendEvent(&Editor, &press);
}

void PlaceCaret(TCodeEditor& Editor, int Position) {
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    // Position counts the whole document, including breaks between the pieces of a line.
    QTextCursor caret = Editor.textCursor();
    caret.setPosition(Position);
    Editor.setTextCursor(caret);
}

struct LinesCase {
    const char* Name;
    QString Lines;
};

// The first block of the editor's document and those after it.
std::vector<QTextBlock> Blocks(const TCodeEditor& Editor) {
    std::vector<QTextBlock> blocks;
    // The document is reached through the cursor because the editor's own document() cannot be
    // called from here.
    for (QTextBlock block = Editor.textCursor().document()->begin(); block.isValid();
         block = block.next())
        blocks.push_back(block);
    return blocks;
}

// How many lines begin in the blocks, as the gutter numbers them.
size_t LinesBegun(const TCodeEditor& Editor) {
    // A block may begin several lines or, when it only continues a long one, none, so counting
    // blocks would not give the number of lines.
    size_t lines = 0;
    for (const QTextBlock& block : Blocks(Editor))
        lines += TLineDocument::LineStartsIn(block).size();
    return lines;
}

TEST(LineDocumentTest, LongLinesAreHeldInPiecesAndReadAsWhole) {
    TestApplication();
    const QString emoji = QStringLiteral("\U0001F600");
    const std::vector<LinesCase> cases = {
        {"one line of statements", Statements(3 * PieceLength + 17)},
        {"no blank to cut after", QString(2 * PieceLength + 5, u'a')},
        {"stars only", QString(PieceLength + 1, u'*')},
        {"characters of two halves", emoji.repeated(PieceLength)},
        {"exactly a piece", QString(PieceLength, u'b')},
        {"short and long lines, an empty last one",
         "1\n" + Statements(PieceLength * 2) + "\n\n" + QString(PieceLength + 9, u'c') + "\n"},
    };
    for (const LinesCase& c : cases) {
        TCodeEditor editor;
        editor.Lines().SetLines(c.Lines);
        EXPECT_EQ(editor.Lines().AllLines(), c.Lines) << c.Name;
        // A final line break leaves an empty last line that counts: the last case has four breaks
        // and so five lines.
        EXPECT_EQ(editor.Lines().LineCount(), c.Lines.count(u'\n') + 1) << c.Name;
        EXPECT_EQ(LinesBegun(editor), size_t(editor.Lines().LineCount())) << c.Name;
        // Line counts from 1 and section from 0. The cases with a single line also check that
        // asking for a line past the end gives empty text.
        EXPECT_EQ(editor.Lines().Line(2), c.Lines.section(u'\n', 1, 1)) << c.Name;
        for (const QTextBlock& block : Blocks(editor)) {
            // A block's length includes its closing separator, which is not part of the piece.
            EXPECT_LE(block.length() - 1, PieceLength) << c.Name;
            // The first half of the emoji at a block's end would mean that the cut had split the
            // character.
            EXPECT_FALSE(block.text().endsWith(emoji.front())) << c.Name;
        }
        // Loading text must not be an edit that the user could undo back to an empty editor.
        EXPECT_FALSE(editor.IsUndoAvailable()) << c.Name;
    }
}

// Characters that the editor would take for a block break, and others that it treats apart, are
// characters of their line like any other: read back, counted as columns, copied, pasted, deleted.
TEST(LineDocumentTest, EveryCharacterStaysACharacterOfItsLine) {
    TestApplication();
    // Every text ends in "b", so selecting the last column shows whether the characters before it
    // were counted correctly.
    const std::vector<LinesCase> cases = {
        {"paragraph separator", QString::fromUtf16(u"a\u2029b")},
        {"line separator", QString::fromUtf16(u"a\u2028b")},
        {"frame marks", QString::fromUtf16(u"a\uFDD0\uFDD1b")},
        {"byte order mark", QString::fromUtf16(u"a\uFEFFb")},
        {"after a character of two halves", QString::fromUtf16(u"\U0001F600\u2029b")},
        {"an escaped byte", QString(u'a') + QChar(0xDC80) + u'b'},
        {"where a long line is cut",
         QString(PieceLength - 1, u'x') + QString::fromUtf16(u"\u2029\uFDD0b")},
    };
    for (const LinesCase& c : cases) {
        TCodeEditor editor;
        const QString lines = "1\n" + c.Lines + "\n2";
        editor.Lines().SetLines(lines);
        EXPECT_EQ(editor.Lines().AllLines(), lines) << c.Name;
        EXPECT_EQ(editor.Lines().LineCount(), 3) << c.Name;
        EXPECT_EQ(editor.Lines().Line(2), c.Lines) << c.Name;
        // A character of two halves is one column.
        const auto pairs = std::count_if(c.Lines.begin(), c.Lines.end(),
                                         [](QChar half) { return half.isHighSurrogate(); });
        // The emoji, the separator and "b" are four QChars but three columns. The escaped byte is
        // a low half on its own, so it is not subtracted and counts as one column.
        const int columns = int(c.Lines.size() - pairs);
        EXPECT_EQ(editor.CharacterCursor(2, columns).selectedText(), "b") << c.Name;

        editor.selectAll();
        editor.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), lines) << c.Name;
        // The editor is emptied first, so the text compared after pasting can only have come from
        // the clipboard.
        editor.clear();
        editor.paste();
        EXPECT_EQ(editor.Lines().AllLines(), lines) << c.Name << ", pasted";

        // The anchor of the cursor for column 2 lies just before that column, so Backspace takes
        // the first character, with both halves if it has two.
        PlaceCaret(editor, editor.CharacterCursor(2, 2).anchor());
        Press(editor, Qt::Key_Backspace);
        EXPECT_EQ(editor.Lines().Line(2), c.Lines.mid(c.Lines.front().isHighSurrogate() ? 2 : 1))
            << c.Name << ", the first character deleted";
    }
}

struct KeyCase {
    const char* Name;
    int Caret; // from the second piece's start
    Qt::Key Key;
    QString Text;
    int Removed; // characters of the line taken out at the caret, before it when negative
    QString Inserted;
};

// A long line of distinct characters, so that what went where shows.
TEST(LineDocumentTest, KeysWorkOnTheLineAcrossItsPieces) {
    TestApplication();
    QString line;
    // Neighbouring letters differ, so a deletion or insertion that is one place off changes the
    // result.
    for (int i = 0; i < 2 * PieceLength; ++i) line += QChar(u'a' + i % 26);
    const std::vector<KeyCase> cases = {
        {"Backspace at a piece's start", 0, Qt::Key_Backspace, {}, -1, {}},
        {"Delete at a piece's end", -1, Qt::Key_Delete, {}, 1, {}},
        {"Enter within a later piece", 10, Qt::Key_Return, "\r", 0, "\n"},
        {"typing within a later piece", 3, Qt::Key_Z, "Z", 0, "Z"},
    };
    for (const KeyCase& c : cases) {
        TCodeEditor editor;
        editor.Lines().SetLines(QString("1\n" + line));
        // Block 0 holds "1", block 1 the first piece and block 2 the second; the assertion below
        // guards this layout, on which the offsets rest.
        const QTextBlock second = Blocks(editor)[2];
        ASSERT_TRUE(TLineDocument::ContinuesLine(second)) << c.Name;
        // Delete at the first piece's end: the caret stands before the break.
        const int caret = second.position() + c.Caret;
        // Converts the document position to an offset in the line. The 2 is for "1" and its break,
        // and one more comes off once the caret is past the break between the pieces. With a first
        // piece of P characters, Backspace at 0 and Delete at -1 both give P: the caret is at the
        // same place in the line, on either side of the break.
        const int inLine = caret - 2 - (c.Caret >= 0 ? 1 : 0);
        PlaceCaret(editor, caret);
        Press(editor, c.Key, c.Text);
        QString expected = line;
        // Backspace removes the character before the offset, P - 1, and Delete the one at P, so
        // each key has to reach across the break into the other piece.
        if (c.Removed < 0)
            expected.remove(inLine + c.Removed, -c.Removed);
        else
            expected.remove(inLine, c.Removed);
        expected.insert(inLine, c.Inserted);
        EXPECT_EQ(editor.Lines().AllLines(), "1\n" + expected) << c.Name;
        // A single undo must bring the whole line back, even if the key also changed how it is cut
        // into pieces.
        editor.undo();
        EXPECT_EQ(editor.Lines().AllLines(), "1\n" + line) << c.Name << ", undone";
    }
}

TEST(LineDocumentTest, ArrowsCopyAndPasteTreatPiecesAsOneLine) {
    TestApplication();
    const QString line = Statements(2 * PieceLength);
    TCodeEditor editor;
    editor.Lines().SetLines(line);
    const QTextBlock second = Blocks(editor)[1];
    // The line starts the document, so up to the cut its offsets equal positions; behind the cut a
    // position is one more than the offset.
    const int cut = second.position() - 1;
    PlaceCaret(editor, cut - 2);
    // From two characters before the cut, three steps end one character behind it. The position
    // rises by four, because the break between the pieces is passed without costing a key press.
    for (int step = 0; step < 3; ++step) Press(editor, Qt::Key_Right);
    EXPECT_EQ(editor.textCursor().position(), second.position() + 1) << "three characters right";
    // Shift keeps the anchor, so the selection spans the cut and the copied text must come out as
    // four characters with no line break in it.
    for (int step = 0; step < 4; ++step) Press(editor, Qt::Key_Left, {}, Qt::ShiftModifier);
    EXPECT_EQ(editor.textCursor().position(), cut - 3) << "four characters left";
    editor.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line.mid(cut - 3, 4));

    const QString pasted = "1;\r\n" + Statements(PieceLength + 100) + "\n2";
    QGuiApplication::clipboard()->setText(pasted);
    // Five characters into the second piece is offset cut + 5 in the line, which is where the
    // expected text is split. The pasted "\r\n" is expected back as "\n".
    PlaceCaret(editor, second.position() + 5);
    editor.paste();
    const QString expected =
        line.left(cut + 5) + "1;\n" + Statements(PieceLength + 100) + "\n2" + line.mid(cut + 5);
    EXPECT_EQ(editor.Lines().AllLines(), expected);
    editor.undo();
    EXPECT_EQ(editor.Lines().AllLines(), line);
}

TEST(LineDocumentTest, ColumnsAndLineNumbersCountWholeLines) {
    TestApplication();
    TCodeEditor editor;
    const QString line = Statements(3 * PieceLength);
    editor.Lines().SetLines(QString("a\n" + line + "\nb"));
    // The column lies beyond two full pieces, so finding it means counting through earlier blocks
    // of the same line.
    const int column = int(2 * PieceLength + 50);
    const QTextCursor cursor = editor.CharacterCursor(2, column);
    // Columns count from 1, so column n is the character at index n - 1.
    EXPECT_EQ(cursor.selectedText(), line.mid(column - 1, 1));
    EXPECT_EQ(editor.Lines().LineAt(cursor.position()), 2);
    EXPECT_TRUE(TLineDocument::ContinuesLine(cursor.block()));
    EXPECT_EQ(editor.CharacterCursor(3, 1).selectedText(), "b");
    EXPECT_EQ(editor.CharacterCursor(2, int(line.size()) + 5).position(),
              editor.CharacterCursor(3, 1).anchor() - 1)
        << "past the line's end: at its last piece's end";
}

// Lines read from a file share blocks; they are lines all the same.
TEST(LineDocumentTest, ShortLinesShareBlocksAndStayLines) {
    TestApplication();
    QStringList lines;
    for (int i = 1; i <= 3000; ++i) lines << QStringLiteral("v%1 := %1;").arg(i);
    TCodeEditor editor;
    editor.Lines().SetLines(lines.join(u'\n'));
    // A block for each line would make 3000, so this bound fails unless lines are really sharing
    // blocks.
    EXPECT_LT(Blocks(editor).size(), 20u);
    EXPECT_TRUE(editor.Lines().AllLines() == lines.join(u'\n'));
    EXPECT_EQ(editor.Lines().LineCount(), 3000);
    EXPECT_EQ(LinesBegun(editor), 3000u);
    // "v1 := 1;" takes 8 characters and its break one, so the second line starts at 9 and the
    // third at 18.
    EXPECT_EQ(TLineDocument::LineStartsIn(Blocks(editor)[0]).at(2), 18) << "after \"v2 := 2;\"";
    const QTextCursor colon = editor.CharacterCursor(1500, 7);
    EXPECT_EQ(colon.selectedText(), ":");
    EXPECT_EQ(editor.Lines().LineAt(colon.position()), 1500);
    EXPECT_EQ(editor.CharacterCursor(1500, 20).selectedText(), "") << "past the line's end";

    // The editor needs a size and a layout before cursorRect can give the point to click on.
    editor.resize(400, 300);
    editor.show();
    QCoreApplication::processEvents();
    const QPoint onLine3 = editor.cursorRect(editor.CharacterCursor(3, 2)).center();
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, onLine3);
    // Qt takes a press at the same place shortly after a double click as a triple click. Its own
    // handling selects the whole block, which here would take in many other lines.
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, onLine3);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, onLine3);
    EXPECT_EQ(editor.SelectedLines(), "v3 := 3;\n") << "a triple click selects the line";

    PlaceCaret(editor, editor.CharacterCursor(1500, 1).anchor());
    Press(editor, Qt::Key_Backspace);
    lines[1498] += lines.takeAt(1499);
    EXPECT_TRUE(editor.Lines().AllLines() == lines.join(u'\n')) << "lines joined";
    // The first Return restores the break, and the second, pressed at the start of "v1500 :=
    // 1500;", pushes that line down and leaves an empty one above it.
    Press(editor, Qt::Key_Return, "\r");
    Press(editor, Qt::Key_Return, "\r");
    // Takes the 14 characters of "v1500 := 1500;" off the joined line again before the two lines
    // are put in behind it.
    lines[1498].chop(14);
    lines.insert(1499, "");
    lines.insert(1500, "v1500 := 1500;");
    EXPECT_TRUE(editor.Lines().AllLines() == lines.join(u'\n')) << "broken again, an empty line";
    EXPECT_EQ(editor.Lines().LineCount(), 3001);
    EXPECT_EQ(LinesBegun(editor), 3001u);
}

// Every edit, undo and redo leaves the lines kept edit by edit equal to the lines read out of the
// editor whole.
// One edit is one change of the lines, whatever blocks it makes: the window runs the program once
// for each.
TEST(LineDocumentTest, EachEditIsOneChange) {
    TestApplication();
    TCodeEditor editor;
    QSignalSpy changes(&editor.Lines(), &TLineDocument::Changed);
    const QString shortLines = "a := 1;\nb := 2\n3", longLine = Statements(3 * PieceLength);
    // The long line needs several blocks and the last text is empty, yet each load must give
    // exactly one signal. The added "\n" makes sure that there is something to insert for the
    // empty text too.
    for (const QString& text : {shortLines, longLine, QString()}) {
        changes.clear();
        editor.Lines().SetLines(text);
        EXPECT_EQ(changes.count(), 1) << "set " << text.size();
        changes.clear();
        editor.InsertLines(text + "\n");
        EXPECT_EQ(changes.count(), 1) << "insert " << text.size();
    }
}

// One TLineDocument lives through all the edits while a new one is read from the editor after each
// step; a difference shows that following the edits has lost track.
TEST(LineDocumentTest, TheLinesFollowEveryEdit) {
    TestApplication();
    // The seed is fixed, so the same build repeats the same edits and a failing step can be
    // reached again.
    std::mt19937 random(20261216);
    // Gives a number from 0 to n - 1. The lower bound of 1 keeps the remainder from dividing by
    // zero.
    const auto below = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
    // The pieces mix both kinds of line break, text longer than a piece and characters Qt treats
    // apart, such as no-break spaces, which its toPlainText would turn into ordinary ones.
    const QString pieces[] = {"x",
                              "\n",
                              "\r\n",
                              "(* ",
                              Statements(PieceLength + 300),
                              QString(3, QChar::Nbsp),
                              "\n\n",
                              QString::fromUtf16(u"\u2029\u2028\uFDD0\uFDD1\uFEFF"),
                              QChar(0xDC80)};
    TCodeEditor editor;
    editor.Lines().SetLines(QString(Statements(2 * PieceLength) + "\n1"));
    const TLineDocument& lines = editor.Lines();
    for (int step = 0; step < 300; ++step) {
        QTextCursor cursor = editor.textCursor();
        cursor.movePosition(QTextCursor::End);
        const int length = cursor.position();
        // The added 1 lets the caret also land at the very end of the text.
        cursor.setPosition(below(length + 1));
        // A factor of 0 often leaves a plain caret; otherwise the selection is at most 2 * 39 = 78
        // characters long, and min keeps it inside the document.
        cursor.setPosition(std::min(length, cursor.position() + below(3) * below(40)),
                           QTextCursor::KeepAnchor);
        switch (below(5)) {
        case 0: editor.undo(); break;
        case 1: editor.redo(); break;
        case 2: cursor.removeSelectedText(); break;
        default: editor.Lines().InsertLines(cursor, pieces[below(std::size(pieces))]);
        }
        const TLineDocument whole(editor);
        // The test stops at the first difference, since each later step would build on lines that
        // are already wrong.
        ASSERT_EQ(lines.AllLines(), whole.AllLines()) << "step " << step;
        ASSERT_EQ(lines.LineCount(), whole.LineCount()) << "step " << step;
        // The first two comparisons could agree on a wrong count, so the number is also checked
        // against the line breaks in the text itself.
        ASSERT_EQ(lines.LineCount(), lines.AllLines().count(u'\n') + 1) << "step " << step;
    }
    // The snapshot is taken before the text is replaced and read only afterwards, so it must not
    // follow the live lines.
    const TLinesSnapshot before = lines.Snapshot();
    const QString beforeLines = lines.AllLines();
    editor.Lines().SetLines(u"new");
    EXPECT_EQ(lines.AllLines(), "new");
    EXPECT_EQ(before.Lines(), beforeLines) << "a snapshot keeps its lines";
}

} // namespace
