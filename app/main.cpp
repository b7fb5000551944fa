// Command-line parsing, then the window or the batch mode.
#include "application.h"
#include "batch_runner.h"
#include "command_line.h"
#include "data_folder.h"
#include "fault_texts.h"
#include "first_paint.h"
#include "version.h"
#include "window_start.h"

#include <QGuiApplication>
#include <QIcon>

#include <cstdlib>
#include <iostream>

namespace {
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int RunWindow(const TCommandLine& Line, int& argc, char** argv) {
    TApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral(TALLYWICK_PRODUCT));
    // The desktop matches the window to the installed entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tallywick"));
    std::unique_ptr<TForm1> form =
        StartWindow(Line, DataFolder(QCoreApplication::applicationDirPath()));
    AfterFirstPaint(*form, [] {
        QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.Tallywick")));
    });
    // Last, so that it hears of the first paint first and reports before the icon's lookup.
    ReportFirstPaint(*form);
    form->show();
    return application.exec();
}

// Standard error of the batch mode carries its own messages only, not the toolkit's warnings
// (no runtime folder, no display); a fatal one still says why the program ends.
void QuietToolkit(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtFatalMsg) std::cerr << "tallywick: " << Message.toStdString() << "\n";
}

int RunBatchMode(const TCommandLine& Line, int& argc, char** argv) {
    qInstallMessageHandler(QuietToolkit);
    // Fonts and pictures need no display, whatever the desktop session asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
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

int main(int argc, char** argv) {
    const TCommandLine line = ParseCommandLine(Arguments(argc, argv));
    if (!line.Error.empty()) {
        std::cerr << "tallywick: " << line.Error << "\n";
        return 2;
    }
    if (line.Help || line.Version) {
        std::cout << (line.Help ? CommandLineHelp() : VersionText());
        return 0;
    }
    return line.Batch ? RunBatchMode(line, argc, argv) : RunWindow(line, argc, argv);
}
