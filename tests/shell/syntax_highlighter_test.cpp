/*
 * Checks which characters TSyntaxHighlighter colours and how. Masks turns the formats in the
 * blocks' layouts into strings with one letter per character, so a test compares colours as plain
 * text. Tests that fill a plain document after making its highlighter call LetTheHighlighterStart
 * in between. The later tests look at what lies around the scanning: colouring near the view only,
 * lines held in pieces, contrast with the background, and the main window's own editor.
 */
#include "code_editor.h"
#include "line_document.h"
#include "qt_printers.h"
#include "syntax_highlighter.h"
#include "window_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using TTokenKind = TSyntaxHighlighter::TTokenKind;

const std::pair<TTokenKind, QChar> kLetters[] = {
    {TTokenKind::Comment, u'c'},  {TTokenKind::String, u's'},  {TTokenKind::Number, u'n'},
    {TTokenKind::Operator, u'o'}, {TTokenKind::Builtin, u'b'}, {TTokenKind::Function, u'f'},
};

// One letter per character of every line: ' ' where the editor's own colours stay, else the
// letter of the kind whose format the highlighter gave the character ('?' for another format).
QStringList Masks(const QTextDocument& Document, const TSyntaxHighlighter& Highlighter) {
    QStringList masks;
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        QString mask(block.text().size(), u' ');
        // The highlighter's colours are kept in the block's layout and not in the text's own
        // character formats, so this is where they have to be read.
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            QChar letter = u'?';
            // Formats are compared whole. If two kinds had equal formats, the later one in
            // kLetters would win and the masks could not tell them apart.
            for (const auto& [kind, kindLetter] : kLetters)
                if (Highlighter.Format(kind) == range.format) letter = kindLetter;
            for (int i = range.start; i < range.start + range.length; ++i) mask[i] = letter;
        }
        masks.append(mask);
    }
    return masks;
}

QPalette PaletteOnBase(QColor Base) {
    QPalette palette;
    palette.setColor(QPalette::Base, Base);
    return palette;
}

const QColor kLightBase(Qt::white);

// As in an editor: Qt reports a document's changes once it has a layout, and highlights a
// document that a highlighter is given once the event loop runs.
void LetTheHighlighterStart(QTextDocument& Document) {
    Document.documentLayout();
    QCoreApplication::processEvents();
}

struct HighlightCase {
    const char* Name;
    QStringList Functions;
    QString Text;
    QStringList Masks;
};

TEST(SyntaxHighlighterTest, ColoursEachKindOfText) {
    TestApplication();
    // In the masks names, brackets and blanks stay ' ', while ":=" and ";" are operators. In the
    // second case the string "a@"b" is six characters long, because the quote after the at-sign
    // does not close it. The emoji counts as two characters, so with its quotes it gives four
    // letters.
    const std::vector<HighlightCase> cases = {
        {"operators, a built-in, numbers and a line comment",
         {},
         "x := Sin(1.5) + 2 // half",
         {"  oo bbb nnn  o n ccccccc"}},
        {"functions of the text, a string with an at-quote",
         {"Abs", "f"},
         "y := Abs(x) * f(2); Out(\"a@\"b\")",
         {"  oo fff    o f n o bbb ssssss "}},
        {"built-in names keep their letter case", {}, "sin(1) + Sin(1)", {"    n  o bbb n "}},
        {"names with digits are not numbers", {}, "x1 := 2", {"   oo n"}},
        {"numbers with exponents and a leading point",
         {},
         "1.5E-300 + .5e2 * 2e5 - 1.e+3",
         {"nnnnnnnn o nnnn o nnn o nnnnn"}},
        {"a letter e without digits after it is a name", {}, "2e+x * 2E . 3", {"n o  o n    n"}},
        {"comments over lines, with an apostrophe inside",
         {},
         "a (* one\ntwo *) b <> 1\n{ it's\n} 'x",
         {"  cccccc", "cccccc   oo n", "cccccc", "c cc"}},
        {"a string over two lines", {}, "Out(\"a\nb\") ", {"bbb ss", "ss  "}},
        {"characters beyond ASCII",
         {},
         "{\u00E9} x1 := 2\n\"\U0001F600\" 1",
         {"ccc    oo n", "ssss n"}},
    };
    for (const HighlightCase& c : cases) {
        QTextDocument document;
        // A new document and highlighter for each case, so that no function names or open comments
        // carry over from the one before.
        TSyntaxHighlighter highlighter(&document, PaletteOnBase(kLightBase));
        LetTheHighlighterStart(document);
        highlighter.SetFunctionNames(c.Functions);
        document.setPlainText(c.Text);
        EXPECT_EQ(Masks(document, highlighter), c.Masks) << c.Name;
    }
}

TEST(SyntaxHighlighterTest, FunctionNamesGivenLaterRecolourTheirLines) {
    TestApplication();
    QTextDocument document;
    TSyntaxHighlighter highlighter(&document, PaletteOnBase(kLightBase));
    LetTheHighlighterStart(document);
    document.setPlainText("f(x) = x;\nf(2)\ny");
    // The text is already there and no event loop runs before the check, so the call itself has to
    // recolour the lines. Giving an empty list takes the colour away again in the same way.
    highlighter.SetFunctionNames({"f"});
    EXPECT_EQ(Masks(document, highlighter), QStringList({"f    o  o", "f n ", " "}));
    highlighter.SetFunctionNames({});
    EXPECT_EQ(Masks(document, highlighter), QStringList({"     o  o", "  n ", " "}));
}

// Far from the view a block is only scanned; it gets its colours once it comes near, and getting
// them is no change of the text.
TEST(SyntaxHighlighterTest, ColoursBlocksNearTheViewOnly) {
    TestApplication();
    QPlainTextEdit editor;
    QTextDocument& document = *editor.document();
    TSyntaxHighlighter highlighter(&document, PaletteOnBase(kLightBase));
    LetTheHighlighterStart(document);
    // Makes blocks in pairs, so an odd block number is a "*) x := 1" line. It reads as the end of
    // a comment only if the block before it was scanned, even where that one got no colours.
    document.setPlainText(QStringLiteral("(* a\n*) x := 1\n").repeated(2000));
    const QString coloured = "cc   oo n", plain(9, u' ');
    EXPECT_EQ(Masks(document, highlighter)[1], coloured);
    EXPECT_EQ(Masks(document, highlighter)[3001], plain);
    // Made after the text was set, so the spy counts only what the colouring itself might report.
    TLineDocument lines(editor);
    QSignalSpy changes(&lines, &TLineDocument::Changed);
    // The view shows blocks 2990 to 3010. Block 2971 lies 19 before it and gets its colours too,
    // while 2941 lies 49 before it and stays plain.
    highlighter.ColourVisibleBlocks(2990, 3010);
    EXPECT_EQ(Masks(document, highlighter)[3001], coloured);
    EXPECT_EQ(Masks(document, highlighter)[2971], coloured) << "a page before the view";
    EXPECT_EQ(Masks(document, highlighter)[2941], plain);
    EXPECT_EQ(changes.count(), 0) << "new colours change no line";
}

// A comment that goes on over the break between two pieces of a line goes on in the next piece,
// and only a line break ends a line comment, also one between lines that share a block.
TEST(SyntaxHighlighterTest, ThePiecesOfALineAreScannedAsOneText) {
    TestApplication();
    TCodeEditor editor;
    TSyntaxHighlighter highlighter(editor, PaletteOnBase(kLightBase));
    QCoreApplication::processEvents();
    // One filler is as long as a piece, so with "(* " before it the comment cannot end in the
    // first piece.
    const QString filler = QString(TLineDocument::PieceLength, u'a');
    editor.Lines().SetLines(QString("(* " + filler + " *) 1 // " + filler + "\n2"));
    const QStringList masks = Masks(*highlighter.document(), highlighter);
    ASSERT_EQ(masks.size(), 3) << "the last line shares the last piece's block";
    // "(* " takes 3 places in the first piece, so 3 letters of the filler are left for the second,
    // which starts with "aaa *) 1 /": six characters of comment, the number, and the start of the
    // line comment.
    EXPECT_EQ(masks[1].left(10), "cccccc n c") << "the comment closes in the second piece";
    // In the last block everything up to and including the line break belongs to the line comment,
    // and the "2" after the break is a number again.
    EXPECT_EQ(masks[2], QString(masks[2].size() - 1, u'c') + "n");
}

// WCAG's contrast of two colours, from 1 to 21.
double Contrast(QColor A, QColor B) {
    auto luminance = [](QColor c) {
        // Undoes the gamma curve of an sRGB channel, given as 0 to 1, because luminance is a
        // weighted sum of linear light.
        auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(A), b = luminance(B);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. White and
    // black give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(SyntaxHighlighterTest, ReadableOnLightAndDarkBases) {
    TestApplication();
    QTextDocument document;
    document.setPlainText("x := Sin(1) // c");
    TSyntaxHighlighter highlighter(&document, PaletteOnBase(kLightBase));
    for (QColor base :
         {kLightBase, QColor(0xE0, 0xE0, 0xE0), QColor(Qt::black), QColor(0x3C, 0x3F, 0x41)}) {
        // The document keeps its text while the palette changes. A character still coloured with a
        // format of the palette before would show as '?' in the mask below.
        highlighter.SetPalette(PaletteOnBase(base));
        for (const auto& [kind, letter] : kLetters) {
            const QColor colour = highlighter.Format(kind).foreground().color();
            // 4.5 is the contrast that WCAG asks for at level AA for text of normal size.
            EXPECT_GE(Contrast(colour, base), 4.5)
                << letter.toLatin1() << " on " << base.name().toStdString();
        }
        EXPECT_EQ(Masks(document, highlighter), QStringList({"  oo bbb n  cccc"}))
            << base.name().toStdString();
    }
}

TEST_F(WindowTest, TheEditorIsHighlighted) {
    // Here the window sets up the highlighter itself, so this checks that it is tied to the editor
    // and follows text put into it.
    Start();
    Insert("1 // c");
    EXPECT_EQ(Masks(*form->Highlighter->document(), *form->Highlighter), QStringList({"n cccc"}));
}

} // namespace
