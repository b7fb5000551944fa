#include "window_fixture.h"

#include "application.h"
#include "async_workbench.h"
#include "user_folders.h"
#include "variable_list.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {
const std::pair<const char*, const char*> UserFolders[] = {{"HOME", "home"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_DATA_HOME", "data"},
                                                           {"XDG_STATE_HOME", "state"}};

// The settings and the state of this test process alone, never the user's nor those of another
// test process: home, configuration, data and state folders in a temporary folder of its own.
const QTemporaryDir& FoldersOfItsOwn() {
    static QTemporaryDir folders;
    return folders;
}

// Empty, as on a first start. The settings are cleared too, once they live in these folders:
// the toolkit may still hold what it read of them.
void ResetFoldersOfItsOwn() {
    for (const auto& [variable, name] : UserFolders) {
        QDir folder(FoldersOfItsOwn().filePath(name));
        folder.removeRecursively();
        folder.mkpath(".");
        qputenv(variable, QFile::encodeName(folder.path()));
    }
    UserSettings()->clear();
}
} // namespace

TApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: widgets of a failed test may still refer to it at exit.
    static TApplication* application = [] {
        ResetFoldersOfItsOwn();
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale::c());
        return new TApplication(argc, argv);
    }();
    return *application;
}

void AnswerNextModal(std::function<void(QWidget* Dialog)> Answer) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll, Answer = std::move(Answer)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible()) return;
        // The timer owns this lambda and Answer with it, so it is deleted later, not here.
        // Stopping it keeps an event loop nested in Answer from answering twice.
        poll->deleteLater();
        poll->stop();
        Answer(dialog);
    });
    poll->start(10);
}

UrlRecorder::UrlRecorder(const QString& Scheme) : scheme_(Scheme) {
    QDesktopServices::setUrlHandler(scheme_, this, "Open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(scheme_);
}

// Every test starts as on a first start: nothing remembered, nothing to recover.
void WindowTest::SetUp() {
    TestApplication();
    ASSERT_TRUE(dir.isValid());
    ResetFoldersOfItsOwn();
}

void WindowTest::TearDown() {
    form.reset();
}

QString WindowTest::WriteFile(const QString& Name, const QByteArray& Bytes) {
    QFile file(dir.filePath(Name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return file.fileName();
}

TForm1& WindowTest::Start(std::optional<std::string> StdLib, double TimeLimitSeconds) {
    if (StdLib) WriteFile(QStringLiteral("StdLib.tlw"), QByteArray::fromStdString(*StdLib));
    form = std::make_unique<TForm1>(dir.path(), TimeLimitSeconds);
    form->Document().Dialogs.ShowFileError = [this](QWidget*, const QString& Message) {
        shownFileErrors << Message;
    };
    // A test that expects these questions answers them itself; no box waits for a user.
    form->Document().Dialogs.AskToRecover = [](QWidget*, const QString& Text) {
        ADD_FAILURE() << "unexpected question: " << Text.toStdString();
        return TRecoverAnswer::Later;
    };
    form->Document().Dialogs.AskToReload = [](QWidget*, const QString& Text) {
        ADD_FAILURE() << "unexpected question: " << Text.toStdString();
        return TReloadAnswer::KeepMine;
    };
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
    return *form;
}

// Posted events go first: a layout that resizes the graph pane asks for its picture then.
// Showing the results asks for nothing more.
void WindowTest::Settle() {
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Workbench().Busy(); }, 20000));
    QCoreApplication::processEvents(); // the results that the calculation thread sent
    EXPECT_FALSE(form->Workbench().Busy()) << "showing a result asked for another run";
}

void WindowTest::Insert(const QString& Text) {
    form->Memo1->InsertLines(Text);
    Settle();
}

QString WindowTest::ShownTitle() const {
    // A widget has no window handle until its native window exists; the title is then empty.
    return form->windowHandle() ? form->windowHandle()->title() : QString();
}

QString WindowTest::Result() {
    Settle();
    return form->Edit1->text();
}

QString WindowTest::Output() {
    Settle();
    return form->Memo2->Lines().AllLines();
}

std::vector<std::pair<QString, QString>> WindowTest::Variables() {
    Settle();
    std::vector<std::pair<QString, QString>> rows;
    const QAbstractItemModel* list = form->ValueListEditor1->model();
    for (int row = 0; row < list->rowCount(); ++row)
        rows.emplace_back(list->index(row, 0).data().toString(),
                          list->index(row, 1).data().toString());
    return rows;
}
