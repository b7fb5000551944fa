// Command-line parsing, then the window or the batch mode.
#include "application.h"
#include "batch_runner.h"
#include "command_line.h"
#include "data_folder.h"
#include "fault_texts.h"
#include "first_paint.h"
#include "held_toolkit_messages.h"
#include "termination_signals.h"
#include "version.h"
#include "window_start.h"
#include "without_standard_error.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int Refuse(const std::string& Error) {
    std::cerr << "tallywick: " << Error << "\n";
    return 2;
}

// The application takes the toolkit's options (-style, -platform, -reverse…) out of the
// arguments; ours are read from the rest.
int RunWindow(int& argc, char** argv) {
    HoldToolkitMessages();
    TApplication application(argc, argv);
    const TCommandLine line = ParseCommandLine(QCoreApplication::arguments().mid(1));
    ReleaseToolkitMessages(line.Error.empty());
    if (!line.Error.empty()) return Refuse(line.Error);
    QCoreApplication::setApplicationName(QStringLiteral(TALLYWICK_PRODUCT));
    // The desktop matches the window to the installed entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tallywick"));
    std::unique_ptr<TForm1> form =
        StartWindow(line, DataFolder(QCoreApplication::applicationDirPath()));
    AfterFirstPaint(*form, [] {
        QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.Tallywick")));
    });
    // Last, so that it hears of the first paint first and reports before the icon's lookup.
    ReportFirstPaint(*form);
    form->show();
    // A logout ends the window without a question; the status tells which signal ended it.
    TTerminationSignals endings({SIGTERM, SIGHUP});
    QObject::connect(&endings, &TTerminationSignals::Received, form.get(),
                     [&form](int Signal) { form->KeepAndQuit(128 + Signal); });
    return application.exec();
}

// Standard error of the batch mode carries its own messages only, not the toolkit's warnings
// (no runtime folder, no display); a fatal one still says why the program ends.
void QuietToolkit(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtFatalMsg) std::cerr << "tallywick: " << Message.toStdString() << "\n";
}

// The batch mode takes no toolkit options: its application is given none.
int RunBatchMode(const TCommandLine& Line, char* Program) {
    qInstallMessageHandler(QuietToolkit);
    // A closed standard output then fails a write, which ends the batch mode quietly.
    std::signal(SIGPIPE, SIG_IGN);
    // Fonts and pictures need no display, whatever the desktop session asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char* argv[] = {Program, nullptr};
    QGuiApplication application(argc, argv);
    // Fontconfig writes what it finds amiss in its configuration or its caches on standard error
    // itself, as it starts on the first use of fonts: here, where it is not heard.
    WithoutStandardError([] { QFontDatabase::families(); });
    const TBatchOptions options{Line.File,  Line.StdLibPath, Line.NoStdLib, Line.GraphPath,
                                Line.Width, Line.Height,     Line.Json,     Line.TimeLimitSeconds};
    const int status =
        RunBatch(options, DataFolder(QCoreApplication::applicationDirPath()).toStdString(),
                 std::cin, std::cout, std::cerr);
    // The toolkit may have run out of memory while holding a lock that its teardown waits for.
    if (MemoryRanOut()) {
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    return status;
}
} // namespace

// The batch mode, the help and the version are read before any application exists: they need
// no display.
int main(int argc, char** argv) {
    const TCommandLine line = ParseCommandLine(Arguments(argc, argv));
    if (line.OpensWindow()) return RunWindow(argc, argv);
    if (!line.Error.empty()) return Refuse(line.Error);
    if (line.Help || line.Version) {
        std::cout << (line.Help ? CommandLineHelp() : VersionText());
        return 0;
    }
    return RunBatchMode(line, argv[0]);
}
