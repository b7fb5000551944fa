// Runs the whole cycle with the picture on a small pane, as an edit and a repaint of the window
// do, for arbitrary editor text.
#include "workbench.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // The workbench's thread loads fonts into Qt's per-thread font cache, whose keeper lives
    // until the program ends. Made here, before the workbench, the keeper outlives it, so that
    // the thread, ending with the workbench, frees what it loaded.
    QFontMetrics(QFont()).height();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static TWorkbench workbench(
        {"", "/nonexistent/StdLib.tlw", std::chrono::milliseconds(50), ".", 64, 48});
    workbench.SetDocument(
        {"Untitled1.tlw", std::string(reinterpret_cast<const char*>(Data), Size)});
    workbench.Recalculate();
    workbench.Repaint();
    return 0;
}
