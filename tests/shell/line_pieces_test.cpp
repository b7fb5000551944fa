/*
 * Checks an editor that holds a long line as several text blocks, the pieces, and packs short
 * lines into shared blocks, while text, keys, clipboard, undo and line numbers still work on whole
 * lines. A test fills the editor through line_pieces::SetLines, acts on it with key events, the
 * clipboard or cursors, and compares what AllLines or EditorTextOf reads back with a plain string
 * edited the same way. Document positions count the break between two pieces but offsets in the
 * line do not, so the tests convert between the two.
 */
#include "code_editor.h"
#include "document_codec.h"
#include "editor_text_copy.h"
#include "line_pieces.h"
#include "qt_printers.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include <iterator>
#include <random>
#include <vector>

namespace {

using line_pieces::PieceLength;

// The bytes an editor text stands for, with "\r\n" between its lines.
std::string Bytes(const QString& Lines) {
    // replace() changes the string it is called on, so it works on a copy of Lines. Lines must
    // have bare "\n" breaks: a "\r\n" in it would come out as "\r\r\n".
    return BytesFromEditorString(QString(Lines).replace(u'\n', QStringLiteral("\r\n")));
}

QString Statements(qsizetype Length) {
    // The pattern is 12 characters long, and one copy more than Length / 12 covers the remainder:
    // for 17, two copies give 24 characters, which are cut back to 17.
    return QStringLiteral("x := x + 1; ").repeated(Length / 12 + 1).left(Length);
}

void Press(TCodeEditor& Editor, Qt::Key Key, const QString& Text = {},
           Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    // sendEvent delivers the event before it returns and does not take ownership, so the event can
    // live on the stack and a test can check the editor right after.
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    QCoreApplication::sendEvent(&Editor, &press);
}

void PlaceCaret(TCodeEditor& Editor, int Position) {
    QTextCursor caret(Editor.document());
    caret.setPosition(Position);
    Editor.setTextCursor(caret);
}

struct LinesCase {
    const char* Name;
    QString Lines;
};

TEST(LinePiecesTest, LongLinesAreHeldInPiecesAndReadAsWhole) {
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
        line_pieces::SetLines(editor, c.Lines);
        const QTextDocument& document = *editor.document();
        EXPECT_EQ(EditorTextOf(document), Bytes(c.Lines)) << c.Name;
        EXPECT_EQ(line_pieces::AllLines(document), c.Lines) << c.Name;
        // A trailing break opens an empty last line: the last case has four breaks and so five
        // lines.
        EXPECT_EQ(editor.TextCopy().LineCount(), c.Lines.count(u'\n') + 1) << c.Name;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // length() counts the block's separator too, so a full piece reports PieceLength + 1.
            EXPECT_LE(block.length() - 1, PieceLength) << c.Name;
            // The emoji takes two UTF-16 code units. A block ending with the first of them would
            // have cut a character in half.
            EXPECT_FALSE(block.text().endsWith(emoji.front())) << c.Name;
        }
        // Filling the editor must not become a step that the user could undo.
        EXPECT_FALSE(document.isUndoAvailable()) << c.Name;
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
TEST(LinePiecesTest, KeysWorkOnTheLineAcrossItsPieces) {
    TestApplication();
    QString line;
    for (int i = 0; i < 2 * PieceLength; ++i) line += QChar(u'a' + i % 26);
    const std::vector<KeyCase> cases = {
        {"Backspace at a piece's start", 0, Qt::Key_Backspace, {}, -1, {}},
        {"Delete at a piece's end", -1, Qt::Key_Delete, {}, 1, {}},
        {"Enter within a later piece", 10, Qt::Key_Return, "\r", 0, "\n"},
        {"typing within a later piece", 3, Qt::Key_Z, "Z", 0, "Z"},
    };
    for (const KeyCase& c : cases) {
        TCodeEditor editor;
        line_pieces::SetLines(editor, "1\n" + line);
        // Block 0 holds the line "1" and block 1 the first piece of the long line, so the block
        // after it is the second piece.
        const QTextBlock second = editor.document()->findBlockByNumber(1).next();
        ASSERT_TRUE(line_pieces::ContinuesLine(second)) << c.Name;
        // Delete at the first piece's end: the caret stands before the break.
        const int caret = second.position() + c.Caret;
        // Turns the document position into an offset in the line: 2 for the "1" and its break, and
        // 1 more for the break between the pieces once the caret is past it. With P characters in
        // the first piece the second starts at P + 3, so Caret 0 gives P, and Caret -1, at
        // position P + 2, gives P as well.
        const int inLine = caret - 2 - (c.Caret >= 0 ? 1 : 0);
        PlaceCaret(editor, caret);
        Press(editor, c.Key, c.Text);
        QString expected = line;
        if (c.Removed < 0)
            expected.remove(inLine + c.Removed, -c.Removed);
        else
            expected.remove(inLine, c.Removed);
        expected.insert(inLine, c.Inserted);
        EXPECT_EQ(EditorTextOf(*editor.document()), Bytes("1\n" + expected)) << c.Name;
        // A single undo has to take back the key's whole effect, including whatever was moved
        // between the pieces.
        editor.undo();
        EXPECT_EQ(EditorTextOf(*editor.document()), Bytes("1\n" + line)) << c.Name << ", undone";
    }
}

TEST(LinePiecesTest, ArrowsCopyAndPasteTreatPiecesAsOneLine) {
    TestApplication();
    const QString line = Statements(2 * PieceLength);
    TCodeEditor editor;
    line_pieces::SetLines(editor, line);
    const QTextBlock second = editor.document()->begin().next();
    // The line starts at position 0, so cut is both the document position of the first piece's end
    // and the number of characters in that piece.
    const int cut = second.position() - 1;
    PlaceCaret(editor, cut - 2);
    // From cut - 2 the caret passes two characters of the first piece and one of the second.
    // Crossing the break must cost no key press of its own, so it ends at offset 1 of the second
    // piece.
    for (int step = 0; step < 3; ++step) Press(editor, Qt::Key_Right);
    EXPECT_EQ(editor.textCursor().position(), second.position() + 1) << "three characters right";
    for (int step = 0; step < 4; ++step) Press(editor, Qt::Key_Left, {}, Qt::ShiftModifier);
    EXPECT_EQ(editor.textCursor().position(), cut - 3) << "four characters left";
    editor.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line.mid(cut - 3, 4));

    // The text mixes "\r\n" and "\n"; both have to arrive as one line break.
    const QString pasted = "1;\r\n" + Statements(PieceLength + 100) + "\n2";
    QGuiApplication::clipboard()->setText(pasted);
    PlaceCaret(editor, second.position() + 5);
    editor.paste();
    const QString expected =
        line.left(cut + 5) + "1;\n" + Statements(PieceLength + 100) + "\n2" + line.mid(cut + 5);
    EXPECT_EQ(line_pieces::AllLines(*editor.document()), expected);
    editor.undo();
    EXPECT_EQ(line_pieces::AllLines(*editor.document()), line);
}

TEST(LinePiecesTest, ColumnsAndLineNumbersCountWholeLines) {
    TestApplication();
    TCodeEditor editor;
    const QString line = Statements(3 * PieceLength);
    line_pieces::SetLines(editor, "a\n" + line + "\nb");
    // Columns count from 1 over the whole line, so this one is the character at offset column - 1
    // and lies beyond the first two pieces.
    const int column = int(2 * PieceLength + 50);
    const QTextCursor cursor = editor.CharacterCursor(2, column);
    EXPECT_EQ(cursor.selectedText(), line.mid(column - 1, 1));
    EXPECT_EQ(editor.TextCopy().LineAt(cursor.position()), 2);
    EXPECT_TRUE(line_pieces::ContinuesLine(cursor.block()));
    EXPECT_EQ(editor.CharacterCursor(3, 1).selectedText(), "b");
    EXPECT_EQ(editor.CharacterCursor(2, int(line.size()) + 5).position(),
              editor.CharacterCursor(3, 1).anchor() - 1)
        << "past the line's end: at its last piece's end";
}

// Lines read from a file share blocks; they are lines all the same.
TEST(LinePiecesTest, ShortLinesShareBlocksAndStayLines) {
    TestApplication();
    QStringList lines;
    for (int i = 1; i <= 3000; ++i) lines << QStringLiteral("v%1 := %1;").arg(i);
    TCodeEditor editor;
    line_pieces::SetLines(editor, lines.join(u'\n'));
    const QTextDocument& document = *editor.document();
    EXPECT_LT(document.blockCount(), 20);
    EXPECT_TRUE(EditorTextOf(document) == Bytes(lines.join(u'\n')));
    EXPECT_EQ(editor.TextCopy().LineCount(), 3000);
    // "v1500 := 1500;" has its colon in column 7 and ends at column 14, so column 20 below selects
    // nothing.
    const QTextCursor colon = editor.CharacterCursor(1500, 7);
    EXPECT_EQ(colon.selectedText(), ":");
    EXPECT_EQ(editor.TextCopy().LineAt(colon.position()), 1500);
    EXPECT_EQ(editor.CharacterCursor(1500, 20).selectedText(), "") << "past the line's end";

    editor.resize(400, 300);
    editor.show();
    QCoreApplication::processEvents();
    const QPoint onLine3 = editor.cursorRect(editor.CharacterCursor(3, 2)).center();
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, onLine3);
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, onLine3);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, onLine3);
    const QTextCursor selection = editor.textCursor();
    EXPECT_EQ(
        line_pieces::LinesBetween(document, selection.selectionStart(), selection.selectionEnd()),
        "v3 := 3;\n")
        << "a triple click selects the line";

    PlaceCaret(editor, editor.CharacterCursor(1500, 1).anchor());
    Press(editor, Qt::Key_Backspace);
    lines[1498] += lines.takeAt(1499);
    EXPECT_TRUE(EditorTextOf(document) == Bytes(lines.join(u'\n'))) << "lines joined";
    Press(editor, Qt::Key_Return, "\r");
    Press(editor, Qt::Key_Return, "\r");
    lines[1498].chop(14);
    lines.insert(1499, "");
    lines.insert(1500, "v1500 := 1500;");
    EXPECT_TRUE(EditorTextOf(document) == Bytes(lines.join(u'\n')))
        << "broken again, an empty line";
    EXPECT_EQ(editor.TextCopy().LineCount(), 3001);
}

// Every edit, undo and redo leaves the copy equal to the text read out of the editor whole.
TEST(LinePiecesTest, TheTextCopyFollowsEveryEdit) {
    TestApplication();
    // A fixed seed makes each run take the same steps, so a step number in a failure can be
    // reproduced.
    std::mt19937 random(20261216);
    // Gives 0 to n - 1, and 0 when n is below 1, where the remainder would otherwise divide by
    // zero.
    const auto below = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
    const QString pieces[] = {
        "x", "\n", "\r\n", "(* ", Statements(PieceLength + 300), QString(3, QChar::Nbsp), "\n\n"};
    TCodeEditor editor;
    line_pieces::SetLines(editor, Statements(2 * PieceLength) + "\n1");
    // Made once, before the edits, so it has to keep up through the document's changes and is not
    // read anew in each step.
    TEditorTextCopy copy(*editor.document());
    for (int step = 0; step < 300; ++step) {
        QTextCursor cursor(editor.document());
        // characterCount() includes the separator after the last block, which is not a position to
        // put a caret behind.
        const int length = editor.document()->characterCount() - 1;
        cursor.setPosition(below(length + 1));
        // Selects up to 2 * 39 = 78 characters, clipped at the document's end. The first factor is
        // 0 in about a third of the steps, which leaves a bare caret.
        cursor.setPosition(std::min(length, cursor.position() + below(3) * below(40)),
                           QTextCursor::KeepAnchor);
        switch (below(5)) {
        case 0: editor.undo(); break;
        case 1: editor.redo(); break;
        case 2: cursor.removeSelectedText(); break;
        default: line_pieces::InsertLines(cursor, pieces[below(std::size(pieces))]);
        }
        // Stops at the first step that differs, since the steps after it would build on a copy
        // that is already wrong.
        ASSERT_EQ(copy.Text(), MarkedEditorText(*editor.document())) << "step " << step;
        ASSERT_EQ(copy.LineCount(), line_pieces::AllLines(*editor.document()).count(u'\n') + 1)
            << "step " << step;
    }
    EXPECT_EQ(BytesOfMarkedEditorText(copy.Text()), EditorTextOf(*editor.document()));
    line_pieces::SetLines(editor, u"new");
    EXPECT_EQ(copy.Text(), "new");
}

} // namespace
