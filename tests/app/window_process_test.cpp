// The window of the real executable, each run a process of its own on the X server that xvfb-run
// started, driven through xdotool as a person drives it: a run that dies with unsaved changes,
// a file that another program changes, and what a clean end leaves for the next start. Every
// test keeps its home, settings and state folders in a temporary folder of its own.
#include "../shell/qt_printers.h"
#include "tallywick_process.h"
#include "xdotool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QString MainWindow = QStringLiteral("^Tallywick 2\\.1 - %1$");
// The message boxes carry the program's name alone.
const QString Question = QStringLiteral("^Tallywick 2\\.1$");

QString Title(const QString& Name) {
    return MainWindow.arg(QRegularExpression::escape(Name));
}

// The reads of the files in a folder, as another program makes them.
class TReads {
public:
    explicit TReads(const QString& Folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, QFile::encodeName(Folder).constData(), IN_CLOSE_NOWRITE);
    }
    ~TReads() { ::close(fd_); }

    /// Whether the file Name was read, and closed, within 30 s.
    bool WaitForRead(const QByteArray& Name) {
        pollfd ready{fd_, POLLIN, 0};
        while (::poll(&ready, 1, 30000) == 1) {
            alignas(inotify_event) char buffer[4096];
            const ssize_t length = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && Name == event->name) return true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    int fd_;
};

class WindowProcessTest : public ::testing::Test {
protected:
    // The pointer out of the way: over a control it shows a tool tip, a window of the program's.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(Xdotool({"mousemove", "0", "0"}));
    }

    void TearDown() override {
        for (const auto& process : processes) {
            process->kill();
            process->waitForFinished();
        }
    }

    /// Starts the window with Arguments, with the user's folders in the folder User.
    QProcess& Start(const QStringList& Arguments, const QString& User = "user") {
        QProcessEnvironment environment = TallywickEnvironment(dir.filePath(User));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        auto& process = *processes.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TALLYWICK_EXECUTABLE), Arguments);
        EXPECT_TRUE(process.waitForStarted());
        return process;
    }

    struct TShown {
        QProcess& Process;
        QString Window; // empty when it did not show
    };
    /// Starts the window with Arguments and waits for it to show, titled after the document Name.
    TShown StartShown(const QStringList& Arguments, const QString& Name,
                      const QString& User = "user") {
        QProcess& process = Start(Arguments, User);
        return {process, WaitForWindow(process.processId(), Title(Name))};
    }

    /// Chooses File › Exit and waits for the process to end.
    static void Exit(QProcess& Process, const QString& Window) {
        Focus(Window);
        PressKeys({"alt+f", "x"});
        EXPECT_TRUE(Process.waitForFinished(30000));
        EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Process.exitCode(), 0);
    }

    /// Waits for the window's question, presses Enter in it and waits for it to close.
    static ::testing::AssertionResult PressEnterInTheQuestion(const QProcess& Process) {
        const QString question = WaitForWindow(Process.processId(), Question);
        if (question.isEmpty()) return ::testing::AssertionFailure() << "no question";
        Focus(question);
        PressKeys({"Return"});
        if (!WaitUntilGone(Process.processId(), Question))
            return ::testing::AssertionFailure() << "the question stayed";
        return ::testing::AssertionSuccess();
    }

    QString WriteDocument(const QByteArray& Bytes) {
        QFile file(dir.filePath("demo.tlw"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return file.fileName();
    }

    /// The document's text, without the line break that saving may add at its end.
    QString Document() const {
        QFile file(dir.filePath("demo.tlw"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed()
                                              : QString("<unreadable>");
    }
    bool DocumentBecomes(const QString& Text) const {
        return WaitFor([&] { return Document() == Text; });
    }

    QStringList Recoveries(const QString& User) const {
        const QDir folder(dir.filePath(User + "/state/tallywick/recovery"));
        QStringList texts;
        for (const QString& name : folder.entryList({"*.recovery"}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(file.readAll());
        }
        return texts;
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
};

struct EndCase {
    const char* Name;
    int Signal;
    int Exit; // -1: killed
};

// After kill -9 the changes are those kept a few seconds after the edit; SIGTERM and SIGHUP, as
// a logout sends them, keep them at once and end the window without a question. The next start
// with the document offers them, Enter recovers them and Ctrl+S saves them.
TEST_F(WindowProcessTest, UnsavedChangesComeBackAfterTheProcessEnds) {
    const EndCase cases[] = {
        {"kill", SIGKILL, -1},
        {"terminate", SIGTERM, 128 + SIGTERM},
        {"hang up", SIGHUP, 128 + SIGHUP},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString document = WriteDocument("1+1");
        const auto [first, window] = StartShown({document}, "demo.tlw", c.Name);
        ASSERT_NE(window, "");
        Focus(window);
        PressKeys({"ctrl+End"});
        TypeText("+40");
        const auto kept = [&] { return Recoveries(c.Name).join("").endsWith("\n1+1+40"); };
        if (c.Signal == SIGKILL) {
            ASSERT_TRUE(WaitFor(kept, 8s)) << "not kept within 8 s of the edit";
        } else {
            ASSERT_NE(WaitForWindow(first.processId(), Title("demo.tlw*")), "");
            EXPECT_FALSE(kept());
        }
        ::kill(pid_t(first.processId()), c.Signal);
        ASSERT_TRUE(first.waitForFinished(30000));
        if (c.Exit >= 0) {
            EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(first.exitCode(), c.Exit);
        }
        EXPECT_TRUE(kept());
        EXPECT_EQ(Document(), "1+1");

        QProcess& second = Start({document}, c.Name);
        ASSERT_TRUE(PressEnterInTheQuestion(second));
        const QString recovered = WaitForWindow(second.processId(), Title("demo.tlw*"));
        ASSERT_NE(recovered, "");
        Focus(recovered);
        PressKeys({"ctrl+s"});
        EXPECT_TRUE(DocumentBecomes("1+1+40")) << Document().toStdString();
        EXPECT_TRUE(WaitFor([&] { return Recoveries(c.Name).isEmpty(); }));
        Exit(second, recovered);
    }
}

// An unchanged document is read again when another program replaces its file; a changed one
// asks, Enter keeps the user's text, and Ctrl+S then saves it without asking again.
TEST_F(WindowProcessTest, AChangeOnDiskReloadsAnUnchangedDocumentAndAsksForAChangedOne) {
    const QString document = WriteDocument("1+1");
    const auto [process, window] = StartShown({document}, "demo.tlw");
    ASSERT_NE(window, "");
    {
        TReads reads(dir.path());
        QSaveFile replaced(document);
        ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
        replaced.write("2+2");
        ASSERT_TRUE(replaced.commit());
        ASSERT_TRUE(reads.WaitForRead("demo.tlw")) << "the window did not look at the file";
    }
    Focus(window);
    PressKeys({"ctrl+End"});
    TypeText("+1");
    PressKeys({"ctrl+s"});
    ASSERT_TRUE(DocumentBecomes("2+2+1")) << Document().toStdString();

    TypeText("+5");
    ASSERT_NE(WaitForWindow(process.processId(), Title("demo.tlw*")), "");
    WriteDocument("3+3");
    ASSERT_TRUE(PressEnterInTheQuestion(process));
    Focus(window);
    PressKeys({"ctrl+s"});
    EXPECT_TRUE(DocumentBecomes("2+2+1+5")) << Document().toStdString();
    EXPECT_NE(WaitForWindow(process.processId(), Title("demo.tlw")), "");
    Exit(process, window);
}

// The size given to the window and the document opened are there at the next start.
TEST_F(WindowProcessTest, TheSizeAndTheRecentDocumentAreThereAtTheNextStart) {
    const auto [first, window] = StartShown({WriteDocument("6*7")}, "demo.tlw");
    ASSERT_NE(window, "");
    Xdotool({"windowsize", window, "700", "520"});
    ASSERT_TRUE(WaitFor([&] { return WindowSize(window) == QSize(700, 520); }));
    Exit(first, window);

    const auto [second, restarted] = StartShown({}, "Untitled1.tlw");
    ASSERT_NE(restarted, "");
    EXPECT_EQ(WindowSize(restarted), QSize(700, 520));
    Focus(restarted);
    PressKeys({"alt+f", "r", "1"});
    EXPECT_NE(WaitForWindow(second.processId(), Title("demo.tlw")), "");
    Exit(second, restarted);
}

} // namespace
