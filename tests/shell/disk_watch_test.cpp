// Another program changes the file of the document in the real window: written in place or
// replaced by another file, deleted, or changed just before Save.
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <deque>
#include <functional>
#include <unistd.h>

namespace {

// How another program puts new bytes into a file.
using TWrite = std::function<void(const QString& Path, const QByteArray& Bytes)>;

void WriteInPlace(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

// As many editors save: a new file renamed over the old one.
void ReplaceByRename(const QString& Path, const QByteArray& Bytes) {
    QSaveFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    ASSERT_TRUE(file.commit());
}

// The old file lives on under another name, so the watch on it is not dropped.
void ReplaceKeepingALink(const QString& Path, const QByteArray& Bytes) {
    const QByteArray old = QFile::encodeName(Path + ".old");
    ::unlink(old.constData());
    ASSERT_EQ(::link(QFile::encodeName(Path).constData(), old.constData()), 0);
    ReplaceByRename(Path, Bytes);
}

const std::pair<const char*, TWrite> Writes[] = {
    {"in place", WriteInPlace},
    {"replaced by rename", ReplaceByRename},
    {"replaced while another link keeps the old file", ReplaceKeepingALink}};

QByteArray Numbered(int Lines, const QString& Tag) {
    QByteArray bytes;
    for (int i = 1; i <= Lines; ++i) bytes += QStringLiteral("%1%2\r\n").arg(Tag).arg(i).toUtf8();
    return bytes;
}

class DiskWatchTest : public WindowTest {
protected:
    void StartWith(const QByteArray& Bytes) {
        questions.clear();
        Start();
        path = WriteFile("demo.tlw", Bytes);
        ASSERT_TRUE(form->Document().Load(path));
        form->Document().Dialogs.AskToReload = [this](QWidget*, const QString& Text) {
            questions << Text;
            if (!answers.empty()) {
                const TReloadAnswer answer = answers.front();
                answers.pop_front();
                return answer;
            }
            ADD_FAILURE() << "unexpected question: " << Text.toStdString();
            return TReloadAnswer::KeepMine;
        };
    }

    void Type(const QString& Text) {
        form->Memo1->moveCursor(QTextCursor::End);
        Insert(Text);
    }
    int CaretLine() const {
        return form->Memo1->Lines().LineAt(form->Memo1->textCursor().position());
    }
    QByteArray Bytes() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    bool Modified() const { return form->Memo1->IsModified(); }
    /// Waits until the editor holds Text, as the window shows it once it noticed the change.
    ::testing::AssertionResult EditorBecomes(const std::string& Text) {
        if (QTest::qWaitFor([&] { return form->EditorText() == Text; }, 10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the editor holds " << form->EditorText();
    }
    ::testing::AssertionResult QuestionsBecome(qsizetype Count) {
        if (QTest::qWaitFor([&] { return questions.size() >= Count; }, 10000) &&
            questions.size() == Count)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << questions.size() << " questions";
    }

    QString path;
    std::deque<TReloadAnswer> answers;
    QStringList questions;
};

// The view and the caret's line stay where they were; the next change is noticed too, also in a
// file that replaced the old one.
TEST_F(DiskWatchTest, AnUnchangedDocumentIsReadAgainKeepingTheCaretsLineAndTheView) {
    for (const auto& [name, write] : Writes) {
        SCOPED_TRACE(name);
        StartWith(Numbered(300, "a"));
        form->resize(600, 400);
        QTextCursor caret = form->Memo1->textCursor();
        caret.setPosition(form->Memo1->Lines().LineStart(150) + 2);
        form->Memo1->setTextCursor(caret);
        form->Memo1->verticalScrollBar()->setValue(140);
        write(path, Numbered(300, "b"));
        ASSERT_TRUE(EditorBecomes(Numbered(300, "b").chopped(2).toStdString()));
        EXPECT_EQ(CaretLine(), 150);
        EXPECT_EQ(form->Memo1->verticalScrollBar()->value(), 140);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(form->StatusBar1->currentMessage(),
                  "Reloaded \"" + path + "\": another program changed it.");
        WriteInPlace(path, "c\r\n"); // into the file that replaced the old one
        EXPECT_TRUE(EditorBecomes("c"));
        EXPECT_EQ(Result(), "0");
        form.reset();
    }
}

// A document with unsaved changes asks which text to keep, at every change, also of a file that
// replaced the old one; once the user has kept theirs, Save writes it without asking again.
TEST_F(DiskWatchTest, ADocumentWithUnsavedChangesAsksWhichTextToKeep) {
    for (const auto& [name, write] : Writes) {
        SCOPED_TRACE(name);
        StartWith("1\r\n");
        Type("+1");
        answers = {TReloadAnswer::KeepMine};
        write(path, "2\r\n");
        ASSERT_TRUE(QuestionsBecome(1));
        EXPECT_EQ(questions[0],
                  "Another program changed \"" + path + "\".\nYour changes are not saved.");
        EXPECT_EQ(form->EditorText(), "1+1");
        EXPECT_TRUE(Modified());

        answers = {TReloadAnswer::Reload};
        WriteInPlace(path, "3\r\n");
        ASSERT_TRUE(QuestionsBecome(2));
        EXPECT_EQ(form->EditorText(), "3");
        EXPECT_FALSE(Modified());

        Type("+2");
        answers = {TReloadAnswer::KeepMine};
        write(path, "4\r\n");
        ASSERT_TRUE(QuestionsBecome(3));
        form->FileSave1->trigger();
        EXPECT_EQ(questions.size(), 3);
        EXPECT_EQ(Bytes(), "3+2\r\n");
        form.reset();
    }
}

// A change noticed while the question is open waits for its answer and is looked at against
// what the answer left: a reload of the newest bytes asks nothing more.
TEST_F(DiskWatchTest, AChangeWhileTheQuestionIsOpenAsksNoSecondQuestion) {
    StartWith("1\r\n");
    Type("+1");
    int open = 0, mostOpen = 0;
    form->Document().Dialogs.AskToReload = [&](QWidget*, const QString& Text) {
        questions << Text;
        mostOpen = std::max(mostOpen, ++open);
        if (questions.size() == 1) {
            ReplaceByRename(path, "3\r\n");
            QTest::qWait(1000); // the question stays open while the change is noticed
        }
        --open;
        return TReloadAnswer::Reload;
    };
    WriteInPlace(path, "2\r\n");
    ASSERT_TRUE(EditorBecomes("3"));
    WriteInPlace(path, "4\r\n"); // unmodified now: read again without a question
    ASSERT_TRUE(EditorBecomes("4"));
    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(questions.size(), 1);
}

// The text stays in the editor as unsaved changes, and Save writes the file again.
TEST_F(DiskWatchTest, AFileThatDisappearsLeavesItsTextAsUnsavedChanges) {
    StartWith("5\r\n");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Modified(); }, 10000));
    EXPECT_EQ(form->StatusBar1->currentMessage(),
              "\"" + path +
                  "\" was deleted or moved by another program: the text is kept as unsaved "
                  "changes.");
    EXPECT_TRUE(form->FileSave1->isEnabled());
    EXPECT_EQ(ShownTitle(), "Tallywick 2.1 - demo.tlw*");
    form->FileSave1->trigger();
    EXPECT_EQ(Bytes(), "5\r\n");
    EXPECT_FALSE(Modified());
}

struct SaveCase {
    const char* Name;
    std::function<void(const QString& Path)> Change;
    std::deque<TReloadAnswer> Answers;
    QByteArray Saved;
    std::string Editor;
};

// Save looks at the file itself, before the watch may have noticed anything: a change of the
// file's times alone overwrites without a question, a change of its bytes asks first.
TEST_F(DiskWatchTest, SaveAsksBeforeItOverwritesAChangeNobodyDecidedAbout) {
    const SaveCase cases[] = {
        {"times only",
         [](const QString& Path) {
             QFile file(Path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                              QFileDevice::FileModificationTime);
         },
         {},
         "1+1\r\n",
         "1+1"},
        {"bytes, keep mine",
         [](const QString& Path) { WriteInPlace(Path, "9\r\n"); },
         {TReloadAnswer::KeepMine},
         "1+1\r\n",
         "1+1"},
        {"bytes, reload",
         [](const QString& Path) { ReplaceByRename(Path, "9\r\n"); },
         {TReloadAnswer::Reload},
         "9\r\n",
         "9"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartWith("1\r\n");
        Type("+1");
        c.Change(path);
        answers = c.Answers;
        form->FileSave1->trigger();
        EXPECT_EQ(questions.size(), qsizetype(c.Answers.size()));
        if (!questions.isEmpty())
            EXPECT_EQ(questions[0], "Another program changed \"" + path +
                                        "\" since it was read.\nSaving would overwrite that "
                                        "change.");
        EXPECT_EQ(Bytes(), c.Saved);
        EXPECT_EQ(form->EditorText(), c.Editor);
        EXPECT_FALSE(Modified());
        form.reset();
    }
}

} // namespace
