// Command-line parsing, then the window or the batch mode.
#include "application.h"
#include "batch_runner.h"
#include "command_line.h"
#include "window_start.h"

#include <QGuiApplication>

#include <iostream>

namespace {
int RunWindow(const TCommandLine& Line, int& argc, char** argv) {
    TApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tallywick 2.1"));
    std::unique_ptr<TForm1> form = StartWindow(Line, QCoreApplication::applicationDirPath());
    form->show();
    return application.exec();
}
} // namespace

int main(int argc, char** argv) {
    TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.Error.empty()) {
        std::cerr << "tallywick: " << line.Error << "\n" << CommandLineUsage;
        return 2;
    }
    if (!line.Batch) return RunWindow(line, argc, argv);
    // The batch mode needs fonts and pictures but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const TBatchOptions options{line.File,  line.StdLibPath, line.NoStdLib, line.GraphPath,
                                line.Width, line.Height,     line.Json,     line.TimeLimitSeconds};
    return RunBatch(options, QCoreApplication::applicationDirPath().toStdString(), std::cin,
                    std::cout, std::cerr);
}
