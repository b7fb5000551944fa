// The document commands driven through the real window, files in the window's own temporary
// folder, every question answered by the test.
#include "../device_node.h"
#include "../file_size_limit.h"
#include "document_codec.h"
#include "document_dialogs.h"
#include "document_text.h"
#include "qt_printers.h"
#include "window_fixture.h"
#include "window_start.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <functional>

namespace {

// Checks what New, Open, Save, Save As, Include, Exit and the examples menu do to the editor, file
// name, title, modified flag and bytes on disk. A test starts a window with replaced dialog
// callbacks, queues the answers, triggers an action and then compares both the window and the
// files. Answers have to be queued before the action that asks, because the callbacks take them
// while the action runs. The title expectations join this prefix to the bare file name and add a
// star for unsaved changes.
const QString TitlePrefix = QStringLiteral("Tallywick 2.1 - ");

// Holds two queues of prepared answers and a log of the questions. A question that finds its queue
// empty fails the test, so leaving a queue empty also states that no such question may come.
class DocumentTest : public WindowTest {
protected:
    /// The window with every question going to the answers below.
    TForm1& StartAnswered() {
        // The window has to exist first, because Answer works on the object behind form.
        Start();
        Answer(*form);
        return *form;
    }

    // Replaces the dialogs of one window only, so every new window needs its own call. The
    // callbacks capture the fixture and use its queues whenever the window asks.
    void Answer(TForm1& Form) {
        Form.Document().Dialogs.AskToSave = [this](QWidget*, const QString& Text) {
            asked << QStringLiteral("save question: ") + Text;
            // Cancel is the fallback because it keeps the changed document, so an unplanned
            // question cannot drop or save anything.
            if (saveAnswers.empty()) return Unexpected(TSaveAnswer::Cancel);
            return Next(saveAnswers);
        };
        Form.Document().Dialogs.ChooseFileToOpen = [this](QWidget*) { return NextFile("open"); };
        Form.Document().Dialogs.ChooseFileToInclude = [this](QWidget*) {
            return NextFile("include");
        };
        // The suggested path goes into the log entry, which lets a test check the folder and name
        // that the dialog would start with.
        Form.Document().Dialogs.ChooseFileToSave = [this](QWidget*, const QString& Suggested) {
            return NextFile("save as " + Suggested);
        };
    }

    // The answer is copied before pop_front destroys the element. The queue must not be empty; the
    // callers check that first.
    template <class T> T Next(std::deque<T>& Answers) {
        T answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    // The message quotes the newest log entry, so the caller must log its question before calling
    // this. The failure is not fatal: the command goes on with the given answer.
    template <class T> T Unexpected(T Answer) {
        ADD_FAILURE() << "unexpected question: " << asked.constLast().toStdString();
        return Answer;
    }

    // An empty string means a cancelled dialog, both as the fallback here and when a test queues
    // QString() itself.
    QString NextFile(const QString& Question) {
        asked << Question;
        if (fileAnswers.empty()) return Unexpected(QString());
        return Next(fileAnswers);
    }

    QString Path(const QString& Name) const { return dir.filePath(Name); }

    QByteArray Bytes(const QString& Path) const {
        QFile file(Path);
        // The marker keeps a missing file apart from an empty one, which would give an empty
        // array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    /// The user's edit at the end of the editor.
    void Type(const QString& Text) {
        // Moving to the end also drops any selection, which the insertion could otherwise replace.
        form->Memo1->moveCursor(QTextCursor::End);
        Insert(Text);
    }

    /// Opens Name, answering the open dialog with it.
    void Open(const QString& Name) {
        // The path joins the end of the queue. If the command does not take it, it stays there and
        // answers the next file question instead. A changed document also needs an entry in
        // saveAnswers beforehand.
        fileAnswers.push_back(Path(Name));
        form->FileOpen1->trigger();
    }

    bool Modified() const { return form->Memo1->IsModified(); }

    bool SaveEnabled() const { return form->FileSave1->isEnabled(); }

    /// Save as the user gives it: Ctrl+S, the menu item or the tool button.
    void Save() { form->FileSave1->trigger(); }

    std::deque<TSaveAnswer> saveAnswers;
    std::deque<QString> fileAnswers;
    // Questions in the order they came: "open", "include", "save as " with the suggested path, or
    // "save question: " with the text shown.
    QStringList asked;
};

// The title marks unsaved changes, and loses the mark with every command that matches a file.
TEST_F(DocumentTest, TitleMarksUnsavedChanges) {
    StartAnswered();
    WriteFile("demo.tlw", "1\r\n");
    Type("2");
    EXPECT_EQ(ShownTitle(), TitlePrefix + "Untitled1.tlw*");
    saveAnswers = {TSaveAnswer::No};
    Open("demo.tlw");
    EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw");
    Type("+1");
    EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw*");
    // No file answer is queued: the document got its name from the opened file, so a question for
    // one would fail the test.
    Save();
    EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw");
    Type("+1");
    saveAnswers = {TSaveAnswer::No};
    form->FileNew1->trigger();
    EXPECT_EQ(ShownTitle(), TitlePrefix + "Untitled1.tlw");
}

// A document that was never saved has no folder: nothing names a file in the program's folder.
TEST_F(DocumentTest, StartsWithANewDocumentThatHasNoFolder) {
    StartAnswered();
    EXPECT_EQ(form->FileName(), "Untitled1.tlw");
    EXPECT_EQ(ShownTitle(), TitlePrefix + "Untitled1.tlw");
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "");
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_TRUE(asked.isEmpty());
}

// EditorText joins the lines with CR LF and has no break after the last one. A file of "x :=
// 4;\r\n\r\n" holds two lines, the second empty, and so reads "x := 4;\r\n".
struct LinesCase {
    const char* Name;
    QByteArray File;
    std::string EditorText;
};

TEST_F(DocumentTest, OpenReadsTheLinesAndTitlesTheWindowWithTheFileNameOnly) {
    const LinesCase cases[] = {
        {"CR LF, final break", "x := 4;\r\nOut(x);\r\nx * 2\r\n", "x := 4;\r\nOut(x);\r\nx * 2"},
        {"no final break", "x := 4;\r\nx * 2", "x := 4;\r\nx * 2"},
        {"LF and CR", "x := 4;\nOut(x);\rx * 2\n", "x := 4;\r\nOut(x);\r\nx * 2"},
        {"final empty line", "x := 4;\r\n\r\n", "x := 4;\r\n"},
        {"empty", "", ""},
    };
    StartAnswered();
    // The nested folder makes the full path differ from the bare name, so a title showing any
    // folder would fail.
    QDir(dir.path()).mkpath("deep/er");
    for (const LinesCase& c : cases) {
        WriteFile("deep/er/demo.tlw", c.File);
        Open("deep/er/demo.tlw");
        EXPECT_EQ(form->EditorText(), c.EditorText) << c.Name;
        EXPECT_EQ(form->EditorText(), c.EditorText) << c.Name;
        EXPECT_EQ(form->FileName(), Path("deep/er/demo.tlw")) << c.Name;
        EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw") << c.Name;
        EXPECT_FALSE(Modified()) << c.Name;
    }
    // This result belongs to the empty file, which therefore has to stay the last case.
    EXPECT_EQ(Result(), "Empty source code");
    EXPECT_EQ(asked.size(), qsizetype(std::size(cases))); // only the open dialogs
}

struct LineEndsCase {
    const char* Name;
    QByteArray File; // null: a new document
    QString Typed;
    QByteArray Saved;
};

// A document keeps the line break of the file it was read from, and has a final one only when the
// file had one; a new document's lines end with CR LF, the last one too. Save As and Include keep
// the document's own.
TEST_F(DocumentTest, SaveKeepsTheLineBreaksOfTheFile) {
    const LineEndsCase cases[] = {
        {"LF", "a := 2;\n", "\n\na * 3", "a := 2;\n\na * 3\n"},
        {"CR, no final break", "a := 2;\rb := 3", "\na * b", "a := 2;\rb := 3\ra * b"},
        {"CR LF", "a := 2;\r\n", "\n1", "a := 2;\r\n1\r\n"},
        {"mixed, LF first", "a := 2;\n\r\n", "1", "a := 2;\n1\n"},
        {"one line without a break", "a := 2", "\n1", "a := 2\r\n1"},
        {"a new document", QByteArray(), "1\n2", "1\r\n2\r\n"},
    };
    StartAnswered();
    for (const LineEndsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.File.isNull()) {
            form->FileNew1->trigger();
        } else {
            WriteFile("demo.tlw", c.File);
            Open("demo.tlw");
        }
        Type(c.Typed);
        fileAnswers = {Path("saved.tlw")};
        form->FileSaveAs1->trigger();
        EXPECT_EQ(Bytes(Path("saved.tlw")), c.Saved);
        EXPECT_FALSE(Modified());
    }
    WriteFile("unit.tlw", "k := 1;\r\n");
    WriteFile("demo.tlw", "k * 2\n");
    Open("demo.tlw");
    fileAnswers = {Path("unit.tlw")};
    form->FileInclude1->trigger();
    Save();
    EXPECT_EQ(Bytes(Path("demo.tlw")), "k := 1;\nk * 2\n");
    EXPECT_EQ(Result(), "2");
}

// The other name of the file reads what was saved, and the file keeps its permissions.
TEST_F(DocumentTest, SaveKeepsHardLinksAndPermissions) {
    StartAnswered();
    const QString path = WriteFile("demo.tlw", "1\n");
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_EQ(
        link(QFile::encodeName(path).constData(), QFile::encodeName(Path("other.tlw")).constData()),
        0);
    Open("demo.tlw");
    Type("+1");
    Save();
    EXPECT_EQ(Bytes(Path("other.tlw")), "1+1\n");
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_FALSE(Modified());
}

// After each command the document equals its file: Save stays disabled (and Ctrl+S writes
// nothing) until the user's next edit.
TEST_F(DocumentTest, SaveIsDisabledUntilTheFirstEditAfterEachCommand) {
    StartAnswered();
    WriteFile("demo.tlw", "1\r\n");
    // The order matters: Save follows Open so that the document has a file to go to, where after
    // New it would ask for a name.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New", [&] { form->FileNew1->trigger(); }},
        {"Open", [&] { Open("demo.tlw"); }},
        {"Save", [&] { Save(); }},
        {"Save As",
         [&] {
             fileAnswers.push_back(Path("copy.tlw"));
             form->FileSaveAs1->trigger();
         }},
    };
    for (const auto& [name, command] : commands) {
        // Save needs a change to write, so "1" becomes "1+1" first. The other commands start from
        // an unchanged document and raise no save question.
        if (std::string(name) == "Save") Type("+1");
        command();
        EXPECT_FALSE(SaveEnabled()) << name;
        // After New there is no file yet, so this is the "<unreadable>" marker, and finding it
        // again after Save shows that no file was created.
        const QByteArray before = Bytes(form->FileName());
        Save();
        EXPECT_EQ(Bytes(form->FileName()), before) << name;
        Type("2");
        EXPECT_TRUE(SaveEnabled()) << name;
        // Taking the edit back returns the document to its unchanged state, so the next command
        // asks nothing; saveAnswers is empty here.
        form->Memo1->undo();
    }
    // Only the one Save wrote this file. The "2" typed in each round was undone, and Save As went
    // to copy.tlw.
    EXPECT_EQ(Bytes(Path("demo.tlw")), "1+1\r\n");
    EXPECT_FALSE(QFile::exists(Path("Untitled1.tlw")));
}

// GoesOn tells whether the command is carried out after the answer, which is so for Yes and No but
// not for Cancel.
struct QuestionCase {
    const char* Command;
    TSaveAnswer Answer;
    bool GoesOn;
};

// The question names the current file; Yes saves to it, No drops the changes, Cancel keeps
// everything as it was.
TEST_F(DocumentTest, SaveQuestionBeforeNewOpenAndClose) {
    const QuestionCase cases[] = {
        {"New", TSaveAnswer::Cancel, false},  {"New", TSaveAnswer::No, true},
        {"New", TSaveAnswer::Yes, true},      {"Open", TSaveAnswer::Cancel, false},
        {"Open", TSaveAnswer::No, true},      {"Open", TSaveAnswer::Yes, true},
        {"Exit", TSaveAnswer::Cancel, false}, {"Exit", TSaveAnswer::No, true},
        {"Exit", TSaveAnswer::Yes, true},
    };
    TestApplication();
    WriteFile("other.tlw", "7\r\n");
    for (const QuestionCase& c : cases) {
        const std::string name = std::string(c.Command) + " " + std::to_string(int(c.Answer));
        StartAnswered();
        WriteFile("demo.tlw", "1\r\n");
        Open("demo.tlw");
        Type("+1");
        asked.clear();
        saveAnswers = {c.Answer};
        const std::string command = c.Command;
        if (command == "New") form->FileNew1->trigger();
        if (command == "Open") Open("other.tlw");
        if (command == "Exit") form->FileExit1->trigger();

        EXPECT_TRUE(
            asked.contains("save question: Save changes to file \"" + Path("demo.tlw") + "\"?"))
            << name;
        const bool saved = c.Answer == TSaveAnswer::Yes;
        EXPECT_EQ(Bytes(Path("demo.tlw")), saved ? "1+1\r\n" : "1\r\n") << name;
        const bool stays = command == "Exit" || !c.GoesOn;
        EXPECT_EQ(form->FileName(), stays              ? Path("demo.tlw")
                                    : command == "New" ? "Untitled1.tlw"
                                                       : Path("other.tlw"))
            << name;
        if (!c.GoesOn) {
            EXPECT_EQ(form->EditorText(), "1+1") << name;
            EXPECT_TRUE(Modified()) << name;
        }
        EXPECT_EQ(form->isVisible(), command != "Exit" || !c.GoesOn) << name;
        form.reset();
    }
}

TEST_F(DocumentTest, AnUnmodifiedDocumentIsLeftWithoutAQuestion) {
    StartAnswered();
    WriteFile("demo.tlw", "1\r\n");
    Open("demo.tlw");
    form->FileNew1->trigger();
    // close() returns true only if the window accepted the closing, and the log below shows that
    // neither this nor New asked anything.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(asked, QStringList{"open"});
}

// A document that was never saved asks for a name, suggested in the user's documents folder
// (the home folder while there is none), never in the program's folder; nothing is written there.
TEST_F(DocumentTest, SavingANeverSavedDocumentAsksForAName) {
    StartAnswered();
    Type("5");
    fileAnswers = {QString()};
    Save();
    EXPECT_TRUE(Modified());
    EXPECT_EQ(form->FileName(), "Untitled1.tlw");

    fileAnswers = {Path("mine.tlw")};
    saveAnswers = {TSaveAnswer::Yes};
    form->FileNew1->trigger();
    EXPECT_EQ(Bytes(Path("mine.tlw")), "5\r\n");
    EXPECT_EQ(form->FileName(), "Untitled1.tlw");
    EXPECT_EQ(form->EditorText(), "");
    const QString suggestion = "save as " + QDir::home().filePath("Untitled1.tlw");
    EXPECT_EQ(asked,
              (QStringList{suggestion, "save question: Save changes to file \"Untitled1.tlw\"?",
                           suggestion}));
    EXPECT_FALSE(QFile::exists(Path("Untitled1.tlw")));
    QDir(QDir::homePath()).mkpath("Documents");
    fileAnswers = {QString()};
    Type("6");
    Save();
    EXPECT_EQ(asked.constLast(), "save as " + QDir::home().filePath("Documents/Untitled1.tlw"));
}

// The document stays new when the one named on the command line cannot be read: its question
// names no file of the program's folder.
TEST_F(DocumentTest, AMissingDocumentOnTheCommandLineLeavesANewOneWithoutAFolder) {
    TestApplication();
    TCommandLine line;
    line.File = Path("missing.tlw").toStdString();
    AnswerNextModal([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->accept(); });
    form = StartWindow(line, dir.path());
    Answer(*form);
    Type("1");
    saveAnswers = {TSaveAnswer::No};
    form->FileNew1->trigger();
    EXPECT_EQ(asked, QStringList{"save question: Save changes to file \"Untitled1.tlw\"?"});
}

// Places no save can write to, also for root: below a regular file, in a folder that does
// not exist, over a folder, over a FIFO or a device; with the start of what the result bar says.
std::vector<std::pair<QString, QString>> UnwritablePaths(const QString& Dir,
                                                         const QString& Device) {
    std::vector<std::pair<QString, QString>> paths;
    for (const QString& path :
         {Dir + "/plain.txt/demo.tlw", Dir + "/missing/demo.tlw", Dir + "/folder"})
        paths.emplace_back(path, "Cannot save file \"" + path + "\": ");
    for (const QString& path : {Dir + "/fifo.tlw", Device})
        paths.emplace_back(path, path + " is not a regular file");
    return paths;
}

TEST_F(DocumentTest, AFailedSaveLeavesTheFileTheNameAndTheEditorAsTheyWere) {
    StartAnswered();
    WriteFile("plain.txt", "not a folder");
    QDir(dir.path()).mkdir("folder");
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.tlw")).constData(), 0600), 0);
    const QString device = DeviceNode(dir.path()).value_or(Path("fifo.tlw"));
    WriteFile("demo.tlw", "1\r\n");
    Open("demo.tlw");
    Type("+1");
    for (const auto& [target, message] : UnwritablePaths(dir.path(), device)) {
        fileAnswers = {target};
        form->FileSaveAs1->trigger();
        EXPECT_TRUE(Result().startsWith(message)) << Result().toStdString();
        EXPECT_EQ(shownFileErrors.value(shownFileErrors.size() - 1), Result());
        EXPECT_EQ(form->FileName(), Path("demo.tlw"));
        EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw*");
        EXPECT_EQ(form->EditorText(), "1+1");
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(SaveEnabled());
    }
    EXPECT_EQ(Bytes(Path("demo.tlw")), "1\r\n");
    EXPECT_FALSE(QFileInfo(Path("folder")).isFile());
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(Path("fifo.tlw")).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(stat(QFile::encodeName(device).constData(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode) || device == Path("fifo.tlw"));
}

// Yes in the question only goes on when the save did: a cancelled name or a failed save keeps
// the window on the changed document.
TEST_F(DocumentTest, NothingGoesOnWhenTheSaveThatYesAskedForFails) {
    StartAnswered();
    WriteFile("plain.txt", "not a folder");
    Type("3");
    for (const QString& name : {QString(), Path("plain.txt/demo.tlw")}) {
        // New and close() each ask the save question and then for a name, so each round needs two
        // answers of both kinds.
        saveAnswers = {TSaveAnswer::Yes, TSaveAnswer::Yes};
        fileAnswers = {name, name};
        form->FileNew1->trigger();
        EXPECT_FALSE(form->close());
        EXPECT_EQ(form->EditorText(), "3");
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(Result(), "Cannot save file \"" + Path("plain.txt/demo.tlw") + "\": Not a directory");
}

// The name changes only with a file that was read: a later Save still writes the old file.
TEST_F(DocumentTest, AFailedOpenLeavesEverythingAsItWas) {
    StartAnswered();
    WriteFile("demo.tlw", "1\r\n");
    QDir(dir.path()).mkdir("folder");
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.tlw")).constData(), 0600), 0);
    Open("demo.tlw");
    Type("+1");
    const std::pair<QString, QString> cases[] = {
        {"missing.tlw", "Cannot open file \"" + Path("missing.tlw") + "\": No such file"},
        {"folder", "Cannot open file \"" + Path("folder") + "\": Is a directory"},
        // At once, without waiting for a writer.
        {"fifo.tlw", Path("fifo.tlw") + " is not a regular file"},
    };
    for (const auto& [name, message] : cases) {
        saveAnswers = {TSaveAnswer::No};
        Open(name);
        EXPECT_TRUE(Result().startsWith(message)) << Result().toStdString();
        EXPECT_EQ(shownFileErrors.value(shownFileErrors.size() - 1), Result());
        EXPECT_EQ(form->FileName(), Path("demo.tlw"));
        EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw*");
        EXPECT_EQ(form->EditorText(), "1+1");
        EXPECT_TRUE(Modified());
    }
    Save();
    EXPECT_EQ(Bytes(Path("demo.tlw")), "1+1\r\n");
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

// A save cut short by the file-size limit (which holds for root too) leaves the document
// whole: the new text goes to a temporary file that never replaces it.
TEST_F(DocumentTest, AnInterruptedSaveNeverTruncatesTheDocument) {
    StartAnswered();
    const QByteArray old = "old := 1\r\n";
    WriteFile("demo.tlw", old);
    Open("demo.tlw");
    Type(QString(4096, 'x'));
    {
        const TFileSizeLimit limit(1024);
        Save();
    }
    EXPECT_TRUE(Result().startsWith("Cannot save file \"" + Path("demo.tlw") + "\": "))
        << Result().toStdString();
    EXPECT_EQ(Bytes(Path("demo.tlw")), old);
    EXPECT_TRUE(Modified());
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()), (QSet<QString>{"StdLib.tlw", "demo.tlw"}));
}

struct IncludeCase {
    const char* Name;
    QByteArray File;
    std::string EditorText;
    const char* Result; // nullptr: not a program worth calculating
};

// The lines go in front as an edit of the document, which Undo takes back; the name stays.
TEST_F(DocumentTest, IncludePutsTheFilesLinesInFrontOfTheDocument) {
    // With f(x)=x*x the last line f(3) gives 9, and with k:=1 added it gives 10. The first case
    // lacks the semicolon that ends the definition, so its result is not checked.
    const IncludeCase cases[] = {
        {"one line", "f(x)=x*x", "f(x)=x*x\r\nf(3)", nullptr},
        {"a definition", "f(x)=x*x;", "f(x)=x*x;\r\nf(3)", "9"},
        {"lines with a final break", "k:=1;\r\nf(x)=x*x+k;\r\n", "k:=1;\r\nf(x)=x*x+k;\r\nf(3)",
         "10"},
        {"an empty line", "\r\n", "\r\nf(3)", nullptr},
        {"an empty file", "", "f(3)", nullptr},
    };
    StartAnswered();
    WriteFile("demo.tlw", "f(3)");
    Open("demo.tlw");
    for (const IncludeCase& c : cases) {
        fileAnswers = {WriteFile("unit.tlw", c.File)};
        form->FileInclude1->trigger();
        EXPECT_EQ(form->EditorText(), c.EditorText) << c.Name;
        if (c.Result) {
            EXPECT_EQ(Result(), c.Result) << c.Name;
        }
        EXPECT_EQ(form->FileName(), Path("demo.tlw")) << c.Name;
        // An empty file has no lines and changes nothing, while a file of one line break adds an
        // empty line and counts as an edit.
        EXPECT_EQ(Modified(), !c.File.isEmpty()) << c.Name;
        form->Memo1->undo();
        EXPECT_EQ(form->EditorText(), "f(3)") << c.Name;
        EXPECT_FALSE(Modified()) << c.Name;
    }
}

TEST_F(DocumentTest, AFileThatIsNotUtf8KeepsEveryByte) {
    QByteArray bytes;
    // In ascending order no lead byte is followed by a continuation byte, so none of these 128
    // bytes forms a valid UTF-8 character.
    for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += char(byte);
    // The third line holds an overlong form, an encoded surrogate and a sequence cut short. The
    // fourth is valid UTF-8 with a paragraph separator, which must not split the line.
    bytes += "\r\nOut(\"caf\xE9\");\r\n\xC0\x80\xED\xA0\x80\xE2\x82\r\n\xC3\xA9\xE2\x80\xA9\r\n";
    StartAnswered();
    WriteFile("latin.tlw", bytes);
    Open("latin.tlw");
    const std::string text = EditorTextFromFile(bytes.toStdString());
    EXPECT_EQ(form->EditorText(), text);

    fileAnswers = {Path("copy.tlw")};
    form->FileSaveAs1->trigger();
    // The copy can equal the source byte for byte because every line of the source already ends in
    // CR LF.
    EXPECT_EQ(Bytes(Path("copy.tlw")), bytes);

    Type("\n1");
    Save();
    // The file's last break is no line of its own in the editor, so the typed newline takes its
    // place and the file grows only by "1\r\n". Save writes to copy.tlw, the name that Save As
    // set.
    EXPECT_EQ(Bytes(Path("copy.tlw")), bytes + "1\r\n");
    EXPECT_EQ(form->EditorText(), text + "\r\n1");
}

// Byte order marks are text like any other, and empty lines at the end are lines.
TEST_F(DocumentTest, AByteOrderMarkAndTrailingEmptyLinesSurviveOpenAndSave) {
    // The literal is split because a hex escape takes in all hex digits that follow: "\xBF"
    // directly before 1 would be read as one larger number.
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "1+\xEF\xBB\xBF"
                             "2\r\n\r\n\r\n\r\n";
    StartAnswered();
    WriteFile("marked.tlw", bytes);
    Open("marked.tlw");
    EXPECT_EQ(form->EditorText(), EditorTextFromFile(bytes.toStdString()));
    EXPECT_EQ(Result(), "Invalid symbol"); // as in the batch mode: the mark is no blank
    // Several rounds show that marks and empty lines neither vanish nor pile up when the file is
    // saved over itself and reopened.
    for (int round = 0; round < 3; ++round) {
        fileAnswers = {Path("marked.tlw")};
        form->FileSaveAs1->trigger();
        EXPECT_EQ(Bytes(Path("marked.tlw")), bytes);
        Open("marked.tlw");
    }
}

TEST_F(DocumentTest, TheDocumentOfTheCommandLineOpensAfterTheNewOne) {
    TestApplication();
    WriteFile("demo.tlw", "x := 4;\r\nx * 2\r\n");
    const QString current = QDir::currentPath();
    // The command line gives a relative name, so the current folder must be the temporary one
    // while the window starts. It is put back at once because it belongs to the whole process.
    QDir::setCurrent(dir.path());
    TCommandLine line;
    line.File = "demo.tlw";
    form = StartWindow(line, dir.path());
    QDir::setCurrent(current);
    Answer(*form);
    EXPECT_EQ(form->FileName(), Path("demo.tlw"));
    EXPECT_EQ(ShownTitle(), TitlePrefix + "demo.tlw");
    EXPECT_EQ(Result(), "8");
    EXPECT_FALSE(SaveEnabled());
    Type("+1");
    Save();
    EXPECT_EQ(Bytes(Path("demo.tlw")), "x := 4;\r\nx * 2+1\r\n");
    EXPECT_TRUE(asked.isEmpty());
}

struct FileDialogCase {
    TDocumentFileDialog Kind;
    QFileDialog::AcceptMode Accept;
    QFileDialog::FileMode Mode;
};

// The File menu lists the documents of the examples folder; one opens as an unchanged copy that
// was never saved, titled after the example, so the example itself stays as it is and only Save
// As writes the copy.
TEST_F(DocumentTest, AnExampleOpensAsAnUnchangedNewDocumentThatSaveAsAsksANameFor) {
    QDir(dir.path()).mkpath("examples");
    WriteFile("examples/damped_wave.tlw", "x := 4;\nx * 2\n");
    WriteFile("examples/circle.tlw", "1");
    WriteFile("examples/notes.txt", "no document");
    StartAnswered();
    const QMenu* examples = form->findChild<QAction*>("FileExamples1")->menu();
    ASSERT_EQ(examples->actions().size(), 2);
    EXPECT_EQ(examples->actions()[0]->text(), "Circle");
    QAction* dampedWave = examples->actions()[1];
    EXPECT_EQ(dampedWave->text(), "Damped wave");
    Type("1 + 1");
    saveAnswers = {TSaveAnswer::Cancel, TSaveAnswer::No};
    dampedWave->trigger();
    EXPECT_EQ(form->EditorText(), "1 + 1");
    dampedWave->trigger();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(form->EditorText(), "x := 4;\r\nx * 2");
    EXPECT_EQ(Result(), "8");
    EXPECT_EQ(form->FileName(), "damped_wave.tlw");
    EXPECT_EQ(ShownTitle(), TitlePrefix + "damped_wave.tlw");
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(SaveEnabled());
    form->FileNew1->trigger(); // nothing to lose: no question
    EXPECT_EQ(asked.size(), 2);
    dampedWave->trigger();
    fileAnswers = {Path("mine.tlw")};
    form->FileSaveAs1->trigger();
    EXPECT_EQ(asked.constLast(), "save as " + QDir::home().filePath("damped_wave.tlw"));
    EXPECT_EQ(Bytes(Path("mine.tlw")), "x := 4;\nx * 2\n");
    EXPECT_EQ(Bytes(Path("examples/damped_wave.tlw")), "x := 4;\nx * 2\n");
    EXPECT_EQ(form->FileName(), Path("mine.tlw"));
}

TEST_F(DocumentTest, WithoutExamplesTheExamplesMenuIsDisabled) {
    // No examples folder was written for this window, so the menu has nothing to list.
    StartAnswered();
    EXPECT_FALSE(form->findChild<QAction*>("FileExamples1")->isEnabled());
}

TEST(DocumentDialogs, FileDialogsFilterMathFilesAndAddTheirExtension) {
    TestApplication();
    const FileDialogCase cases[] = {
        {TDocumentFileDialog::Open, QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {TDocumentFileDialog::Save, QFileDialog::AcceptSave, QFileDialog::AnyFile},
        {TDocumentFileDialog::Include, QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
    };
    for (const FileDialogCase& c : cases) {
        // The dialogs are only built and inspected, never shown, so the test needs no answers.
        const auto dialog = NewDocumentFileDialog(c.Kind, nullptr);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Math File (*.tlw)", "All files (*.*)"}));
        EXPECT_EQ(dialog->defaultSuffix(), "tlw");
        EXPECT_EQ(dialog->acceptMode(), c.Accept);
        EXPECT_EQ(dialog->fileMode(), c.Mode);
        // With this option off, the dialog asks before an existing file is overwritten.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }
}

// The dialogs start where the user last chose a file, while that folder exists, else in the
// documents folder, else at home; never in the program's folder.
TEST_F(WindowTest, FileDialogsStartInTheFolderOfTheLastFileChosen) {
    const auto startsIn = [] {
        return NewDocumentFileDialog(TDocumentFileDialog::Open, nullptr)->directory().path();
    };
    EXPECT_EQ(startsIn(), QDir::homePath());
    ASSERT_TRUE(QDir::home().mkpath("Documents"));
    EXPECT_EQ(startsIn(), QDir::home().filePath("Documents"));
    QDir(dir.path()).mkpath("chosen");
    const QString chosen = WriteFile("chosen/demo.tlw", "1");
    AnswerNextModal([&](QWidget* Dialog) {
        auto* files = static_cast<QFileDialog*>(Dialog);
        // The path typed into the name box, then OK.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
        QMetaObject::invokeMethod(files, "accept");
    });
    EXPECT_EQ(StandardDocumentDialogs().ChooseFileToOpen(nullptr), chosen);
    EXPECT_EQ(startsIn(), dir.filePath("chosen"));
    EXPECT_EQ(NewDocumentFileDialog(TDocumentFileDialog::Save, nullptr)->directory().path(),
              dir.filePath("chosen"));
    QDir(dir.filePath("chosen")).removeRecursively();
    EXPECT_EQ(startsIn(), QDir::home().filePath("Documents"));
}

} // namespace
