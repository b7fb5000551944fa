// Command-line parsing, then the window or the batch mode.
#include "batch_runner.h"
#include "command_line.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv) {
    TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.Error.empty()) {
        std::cerr << "tallywick: " << line.Error << "\n" << CommandLineUsage;
        return 2;
    }
    if (!line.Batch) {
        std::cerr << "tallywick: the window is not built yet; use --batch FILE\n";
        return 2;
    }
    // The batch mode needs fonts and pictures but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RunBatch(line, QCoreApplication::applicationDirPath().toStdString(), std::cin, std::cout,
                    std::cerr);
}
