// Unsaved changes kept in a recovery file through the real window: when the file is written and
// when it goes, what a later window offers of it, and a state folder that cannot be written.
#include "recovery_file.h"
#include "recovery_keeper.h"
#include "user_folders.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <deque>
#include <functional>

namespace {

using namespace std::chrono_literals;

// As another program, or the clock, leaves the file.
void SetWritten(const QString& Path, const QDateTime& Time) {
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(Time, QFileDevice::FileModificationTime));
}

QDateTime HoursFromNow(int Hours) {
    return QDateTime::currentDateTime().addSecs(Hours * 3600);
}

class RecoveryTest : public WindowTest {
protected:
    /// A window whose recovery questions go to the answers below.
    TForm1& StartAnswered() {
        Start();
        form->Document().Dialogs.AskToRecover = [this](QWidget*, const QString& Text) {
            questions << Text;
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << Text.toStdString();
                return TRecoverAnswer::Later;
            }
            const TRecoverAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        form->Document().Dialogs.AskToSave = [](QWidget*, const QString&) {
            return TSaveAnswer::No;
        };
        return *form;
    }

    void Open(const QString& Path) { ASSERT_TRUE(form->Document().Load(Path)); }
    void Type(const QString& Text) {
        form->Memo1->moveCursor(QTextCursor::End);
        Insert(Text);
    }
    QString RecoveryFile() const { return form->Recovery().File(); }
    static QStringList FilesIn(const QString& Folder) {
        return QDir(Folder).entryList({"*.recovery"}, QDir::Files);
    }

    /// What a run that ended without a clean exit leaves: the window is freed as it stands.
    QString LeaveChanges(const QString& Document, const QString& Typed) {
        StartAnswered();
        if (!Document.isEmpty()) Open(Document);
        Type(Typed);
        form->Recovery().KeepNow();
        const QString file = RecoveryFile();
        form.reset();
        return file;
    }

    std::deque<TRecoverAnswer> answers;
    QStringList questions;
};

// The file is written by whichever delay runs out first: the pause after the last edit, or the
// longest time that editing may go on unkept.
TEST_F(RecoveryTest, ChangesAreKeptAfterTheLastEditOrWhileEditingGoesOn) {
    const std::pair<const char*, TRecoveryKeeper::TDelays> delays[] = {
        {"after the last edit", {50ms, 1h}},
        {"editing goes on", {1h, 50ms}},
    };
    const QString document = WriteFile("demo.tlw", "1+1\r\n");
    for (const auto& [name, delay] : delays) {
        SCOPED_TRACE(name);
        StartAnswered();
        Open(document);
        form->Recovery().Delays = delay;
        Type("+40");
        ASSERT_TRUE(QTest::qWaitFor([this] { return !RecoveryFile().isEmpty(); }, 10000));
        const std::optional<TRecovery> kept = ReadRecoveryFile(RecoveryFile());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->DocumentPath, document);
        EXPECT_EQ(kept->Name, "demo.tlw");
        EXPECT_EQ(kept->Lines, "1+1+40");
        EXPECT_LE(std::abs(kept->Kept.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(QFileInfo(RecoveryFile()).dir().absolutePath(), RecoveryFolder());
        EXPECT_EQ(QFile::permissions(RecoveryFile()) & (QFile::ReadOther | QFile::ReadGroup), 0);
        form->Recovery().Forget();
        form.reset();
    }
}

// A clean end, a save, a "No" to the save question and an undo back to the file's text leave
// nothing to recover; a window that ends otherwise leaves its file behind.
TEST_F(RecoveryTest, TheFileGoesOnceTheChangesAreSavedOrDiscarded) {
    const std::pair<const char*, std::function<void(TForm1&)>> endings[] = {
        {"save", [](TForm1& Form) { Form.FileSave1->trigger(); }},
        {"no to the question of New", [](TForm1& Form) { Form.FileNew1->trigger(); }},
        {"undo", [](TForm1& Form) { Form.EditUndo1->trigger(); }},
        {"clean exit", [](TForm1& Form) { Form.FileExit1->trigger(); }},
    };
    const QString document = WriteFile("demo.tlw", "1+1\r\n");
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        StartAnswered();
        Open(document);
        Type("+1");
        form->Recovery().KeepNow();
        const QString file = RecoveryFile();
        ASSERT_TRUE(QFile::exists(file));
        end(*form);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(RecoveryFile(), "");
        form.reset();
    }
    EXPECT_EQ(FilesIn(RecoveryFolder()), QStringList());
    const QString left = LeaveChanges(document, "+2");
    EXPECT_EQ(FilesIn(RecoveryFolder()), QStringList{QFileInfo(left).fileName()});
}

// Opening the document offers what an earlier run kept of it; the recovered text is one edit
// that can be undone, and stays kept in the same file until it is saved.
TEST_F(RecoveryTest, OpeningTheDocumentOffersTheChangesKeptOfIt) {
    const QString document = WriteFile("demo.tlw", "1+1\r\n");
    const QString left = LeaveChanges(document, "+40");
    SetWritten(document, HoursFromNow(-1)); // before its changes were kept

    StartAnswered();
    answers = {TRecoverAnswer::Later};
    Open(document);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Unsaved changes to \"" + document + "\" were kept at "))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith("\nRecover them?")) << questions[0].toStdString();
    EXPECT_EQ(form->EditorText(), "1+1");
    Open(document); // put off: not asked again in this window
    EXPECT_EQ(questions.size(), 1);
    form.reset();

    StartAnswered();
    answers = {TRecoverAnswer::Recover};
    Open(document);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(form->EditorText(), "1+1+40");
    EXPECT_EQ(Result(), "42");
    EXPECT_TRUE(form->Memo1->IsModified());
    EXPECT_EQ(RecoveryFile(), left);
    form->EditUndo1->trigger();
    EXPECT_EQ(form->EditorText(), "1+1");
    EXPECT_FALSE(form->Memo1->IsModified());
    form->EditRedo1->trigger();
    form->FileSave1->trigger();
    EXPECT_FALSE(QFile::exists(left));
}

TEST_F(RecoveryTest, DiscardedChangesAreGone) {
    const QString document = WriteFile("demo.tlw", "1+1\r\n");
    const QString left = LeaveChanges(document, "+40");
    SetWritten(document, HoursFromNow(-1));
    StartAnswered();
    answers = {TRecoverAnswer::Discard};
    Open(document);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_EQ(form->EditorText(), "1+1");
    form->OfferRecoveries();
    EXPECT_EQ(questions.size(), 1);
}

// At start every file that an earlier run left is offered, newest first, with what became of
// its document since; changes older than their file are not offered when it is opened.
TEST_F(RecoveryTest, AtStartEveryLeftFileIsOfferedWithItsDocumentsPathAndTime) {
    const QString changed = WriteFile("changed.tlw", "1\r\n");
    const QString gone = WriteFile("gone.tlw", "2\r\n");
    LeaveChanges(changed, "+1");
    const QString goneFile = LeaveChanges(gone, "+2");
    LeaveChanges({}, "3*4");
    QFile::remove(gone);
    SetWritten(changed, HoursFromNow(1));

    StartAnswered();
    Open(changed); // its changes are older than the file: not offered here
    EXPECT_EQ(questions.size(), 0);
    answers = {TRecoverAnswer::Later, TRecoverAnswer::Discard, TRecoverAnswer::Later};
    form->OfferRecoveries();
    ASSERT_EQ(questions.size(), 3);
    EXPECT_TRUE(questions[0].startsWith("The new document \"Untitled1.tlw\", never saved, was "
                                        "kept with its changes at "))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[1].contains("\"" + gone + "\"")) << questions[1].toStdString();
    EXPECT_TRUE(questions[1].contains(" The file no longer exists.\n"));
    EXPECT_TRUE(questions[2].contains("\"" + changed + "\""));
    EXPECT_TRUE(questions[2].contains(" The file has changed since then.\n"));
    EXPECT_FALSE(QFile::exists(goneFile));
    EXPECT_EQ(FilesIn(RecoveryFolder()).size(), 2);
    form.reset();

    // Recovering one ends the offers; a document that was never saved comes back as one.
    StartAnswered();
    answers = {TRecoverAnswer::Recover};
    form->OfferRecoveries();
    EXPECT_EQ(questions.size(), 4);
    EXPECT_EQ(form->FileName(), "Untitled1.tlw");
    EXPECT_EQ(form->EditorText(), "3*4");
    EXPECT_EQ(Result(), "12");
    EXPECT_EQ(ShownTitle(), "Tallywick 2.1 - Untitled1.tlw*");
}

// The document whose file is gone comes back under its name, as a document never saved.
TEST_F(RecoveryTest, ChangesToADocumentThatIsGoneComeBackAsANewDocument) {
    const QString gone = WriteFile("gone.tlw", "2\r\n");
    LeaveChanges(gone, "+2");
    QFile::remove(gone);
    StartAnswered();
    answers = {TRecoverAnswer::Recover};
    form->OfferRecoveries();
    EXPECT_EQ(form->FileName(), "gone.tlw");
    EXPECT_EQ(form->EditorText(), "2+2");
    EXPECT_TRUE(form->Memo1->IsModified());
}

// What a window that is still running keeps is its own: another window offers none of it.
TEST_F(RecoveryTest, TheChangesOfARunningWindowAreNotOffered) {
    const QString document = WriteFile("demo.tlw", "1+1\r\n");
    StartAnswered();
    Open(document);
    Type("+1");
    form->Recovery().KeepNow();
    std::unique_ptr<TForm1> running = std::move(form);
    StartAnswered(); // asking anything would fail the test
    Open(document);
    form->OfferRecoveries();
    EXPECT_EQ(questions.size(), 0);
    form.reset();
    EXPECT_TRUE(QFile::exists(running->Recovery().File()));
}

// Editing goes on without a recovery file; the status bar says why, once.
TEST_F(RecoveryTest, AStateFolderThatCannotBeWrittenIsSaidOnce) {
    const QString notAFolder = WriteFile("state", "a file where the folder should be");
    qputenv("XDG_STATE_HOME", QFile::encodeName(notAFolder));
    StartAnswered();
    QSignalSpy messages(form->StatusBar1, &QStatusBar::messageChanged);
    Type("6*7");
    form->Recovery().KeepNow();
    Type("+0");
    form->Recovery().KeepNow();
    QStringList said;
    for (const QList<QVariant>& message : messages)
        if (message[0].toString().startsWith("Unsaved changes cannot be kept for recovery in"))
            said << message[0].toString();
    EXPECT_EQ(said, QStringList{"Unsaved changes cannot be kept for recovery in \"" + notAFolder +
                                "/tallywick/recovery\": Not a directory"});
    EXPECT_EQ(RecoveryFile(), "");
    EXPECT_EQ(Result(), "42");
}

} // namespace
