// Document bytes through the editor and back: nothing is lost, whatever the bytes.
#include "document_codec.h"
#include "document_text.h"
#include "lines_edit.h"
#include "qt_printers.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// The editor's text after the file's bytes were put into an editor, as the engine sees it.
std::string ThroughEditor(const std::string& FileBytes) {
    TestApplication();
    TLinesEdit editor;
    editor.Lines().SetLines(LinesFromFile(FileBytes).Lines);
    return BytesFromLines(editor.Lines().AllLines());
}

// The bytes that the file is saved as after it was opened in an editor.
std::string Saved(const std::string& FileBytes) {
    TestApplication();
    TLinesEdit editor;
    const TFileLines lines = LinesFromFile(FileBytes);
    editor.Lines().SetLines(lines.Lines);
    return FileBytesFromLines(editor.Lines().AllLines(), lines.Ends);
}

TEST(DocumentCodec, EverySequenceOfUpToTwoBytesComesBackUnchanged) {
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, char(first));
        ASSERT_EQ(BytesFromText(TextFromBytes(one)), one) << first;
        for (int second = 0; second < 256; ++second) {
            const std::string two = one + char(second);
            ASSERT_EQ(BytesFromText(TextFromBytes(two)), two) << first << " " << second;
        }
    }
}

struct CodecCase {
    const char* Name;
    std::string Bytes;
    QString Text; // the text that the bytes stand for
};

TEST(DocumentCodec, ValidUtf8IsTextAndEveryOtherByteIsKeptAsItself) {
    const auto escaped = [](std::initializer_list<int> Bytes) {
        QString text;
        for (int byte : Bytes) text += QChar(char16_t(0xDC00 + byte));
        return text;
    };
    const CodecCase cases[] = {
        {"ascii", "a := 1", QStringLiteral("a := 1")},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {"latin-1 letter", "caf\xE9", QStringLiteral("caf") + escaped({0xE9})},
        {"lone continuation", "\x80", escaped({0x80})},
        {"overlong", "\xC0\x80", escaped({0xC0, 0x80})},
        {"encoded surrogate", "\xED\xA0\x80", escaped({0xED, 0xA0, 0x80})},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", escaped({0xF4, 0x90, 0x80, 0x80})},
        {"cut short before text", "\xE2\x82x", escaped({0xE2, 0x82}) + QStringLiteral("x")},
        {"paragraph separator", "\xE2\x80\xA9", QString::fromUtf16(u"\u2029")},
        {"byte order mark", "\xEF\xBB\xBF", QString(QChar(0xFEFF))},
        {"noncharacters", "\xEF\xB7\x90\xEF\xB7\x91", QString::fromUtf16(u"\uFDD0\uFDD1")},
        {"no-break space", "\xC2\xA0", QString::fromUtf8("\xC2\xA0")},
        {"line separator", "\xE2\x80\xA8", QString::fromUtf16(u"\u2028")},
        {"nul", "a\0b"s, QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
    };
    for (const CodecCase& c : cases) {
        EXPECT_EQ(TextFromBytes(c.Bytes), c.Text) << c.Name;
        EXPECT_EQ(BytesFromText(c.Text), c.Bytes) << c.Name;
        EXPECT_EQ(ThroughEditor(c.Bytes), c.Bytes) << c.Name;
    }
}

TEST(DocumentCodec, TheEditorKeepsEveryByteOfAFileThatIsNotUtf8) {
    std::string bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += char(byte);
    bytes += "\r\nOut(\"\xE9t\xE9\");\r\n\xC3\xA9\xC3\r\n\xFF\xFE";
    EXPECT_EQ(ThroughEditor(bytes), EditorTextFromFile(bytes));
}

struct SavedCase {
    const char* Name;
    std::string File;
    std::optional<std::string> Saved = std::nullopt; // after the file was opened; none: its own
};

std::string LongLine() {
    std::string line;
    for (int i = 0; i < 3000; ++i) line += i % 3 ? "\xE2\x80\xA9" : "x\xFF";
    return line;
}

// Every byte of a line comes back as it was read, and the lines end as the file's first line
// break does, with a final one only when the file had one.
TEST(DocumentCodec, OpenAndSaveKeepTheBytesAndTheLineBreaksOfOddFiles) {
    const std::string separators = "\xE2\x80\xA8\xE2\x80\xA9\xEF\xB7\x90\xEF\xB7\x91";
    const SavedCase cases[] = {
        {"empty", ""},
        {"one line without a break", "x := 1"},
        {"CR LF", "a;\r\nb\r\n"},
        {"LF without a final break", "a;\nb"},
        {"lone CR", "a;\rb\r"},
        {"line breaks only", "\n\n\n"},
        {"empty lines at the end", "1\r\n\r\n\r\n"},
        {"byte order mark", "\xEF\xBB\xBF"
                            "a := 1\n\xEF\xBB\xBF"},
        {"NUL", "a\0b\nc\0"s},
        {"not UTF-8", "caf\xE9\n\xC0\x80\xED\xA0\x80\xE2\x82\n\xFF"},
        {"separators and noncharacters", separators + "\n" + "a" + separators + "b"},
        {"a very long line", LongLine() + "\r" + LongLine() + "\r"},
        {"CR CR LF", "a\r\r\nb", "a\r\rb"},
        {"LF CR", "a\n\rb\n", "a\n\nb\n"},
        {"mixed, CR LF first", "a\r\nb\nc\rd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
        {"a separator between CR and LF", "1\r\xE2\x80\xA9\n2", "1\r\xE2\x80\xA9\r2"},
        {"one line break, the one loss", "\n", ""},
    };
    for (const SavedCase& c : cases) {
        const std::string saved = Saved(c.File);
        EXPECT_EQ(saved, c.Saved.value_or(c.File)) << c.Name;
        EXPECT_EQ(Saved(saved), saved) << c.Name << ", again";
        EXPECT_EQ(ThroughEditor(c.File), EditorTextFromFile(c.File)) << c.Name;
    }
}

// Byte strings as hostile files hold them: any byte, byte order marks anywhere, NUL, every kind
// of line end, and runs of empty lines at the start and at the end.
class FileBytesGenerator {
public:
    std::string Next() { return Piece(0) + Piece(Pick(12)) + Piece(0); }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    std::string Piece(size_t length) {
        static const std::string breaks[] = {"\r\n", "\n", "\r"};
        if (length == 0) { // a run of empty lines
            std::string run;
            for (size_t i = Pick(4); i > 0; --i) run += breaks[Pick(3)];
            return run;
        }
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            switch (Pick(6)) {
            case 0: text += breaks[Pick(3)]; break;
            case 1: text += "\xEF\xBB\xBF"; break;
            case 2: text += '\0'; break;
            default: text += char(Pick(256));
            }
        }
        return text;
    }
    std::mt19937 random_{19};
};

// Lines joined with one line break, with or without a final one.
std::string WithBreaks(const std::string& EditorText, const std::string& Break, bool Final) {
    std::string file;
    for (size_t at = 0;;) {
        const size_t end = std::min(EditorText.find("\r\n", at), EditorText.size());
        file.append(EditorText, at, end - at);
        if (end == EditorText.size()) break;
        file += Break;
        at = end + 2;
    }
    return Final && !EditorText.empty() ? file + Break : file;
}

// The one loss: a file of one empty line opens as an empty editor, and an empty editor has no
// lines to save.
TEST(DocumentCodec, OpenAndSaveUndoEachOtherAndTheWindowReadsAsTheBatchMode) {
    FileBytesGenerator generator;
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = generator.Next();
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const std::string opened = ThroughEditor(bytes);
        ASSERT_EQ(opened, EditorTextFromFile(bytes));
        const std::string saved = Saved(bytes);
        ASSERT_EQ(ThroughEditor(saved), opened);
        ASSERT_EQ(Saved(saved), saved);
        // A file whose lines all end alike comes back whole.
        for (const std::string lineBreak : {"\r\n", "\n", "\r"}) {
            for (const bool final : {false, true}) {
                const std::string uniform = WithBreaks(opened, lineBreak, final);
                if (uniform != lineBreak) {
                    ASSERT_EQ(Saved(uniform), uniform);
                }
            }
        }
    }
}

TEST(DocumentCodec, EveryByteValueSurvivesOpenAndSave) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += char(byte);
    bytes += "\r\n";
    // LF, the first line break, is the file's; the lone CR after it is a line break too.
    std::string expected = bytes;
    expected.replace(expected.size() - 2, 2, "\n").replace(13, 1, "\n");
    EXPECT_EQ(Saved(bytes), expected);
}

} // namespace
