// The window's frames per second while a person drags a number with Alt held: the window opens
// DOCUMENT on a real X server, xdotool drags over the first slider's literal back and forth for
// a few seconds, and the pictures that complete meanwhile are counted.
// Run under a display: xvfb-run -a build/scrub_fps examples/damped_wave.tlw
#include "async_workbench.h"
#include "code_editor.h"
#include "document_literals.h"
#include "document_session.h"
#include "main_window.h"
#include "slider_assignments.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// Moves right and left by Span pixels from Start, one step of the number (4 pixels) every 4 ms,
// faster than pictures can follow, as xdotool arguments, Alt and the button held throughout.
QStringList DragArguments(QPoint Start, int Span, int Sweeps) {
    QStringList arguments{"mousemove",
                          QString::number(Start.x()),
                          QString::number(Start.y()),
                          "keydown",
                          "alt",
                          "mousedown",
                          "1"};
    for (int sweep = 0; sweep < Sweeps; ++sweep)
        for (int k = 4; k <= 2 * Span; k += 4) {
            const int dx = k <= Span ? k : 2 * Span - k;
            arguments << "mousemove" << QString::number(Start.x() + dx)
                      << QString::number(Start.y()) << "sleep"
                      << "0.008";
        }
    return arguments << "mouseup"
                     << "1"
                     << "keyup"
                     << "alt";
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: scrub_fps DOCUMENT\n");
        return 2;
    }
    TForm1 form(QCoreApplication::applicationDirPath());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) ||
        !form.Document().Load(QString::fromLocal8Bit(argv[1])))
        return 1;
    form.activateWindow();
    QTest::qWait(500);
    const std::vector<TSliderAssignment> sliders =
        FindSliderAssignments(form.Memo1->Literals().Text());
    if (sliders.empty()) return 1;
    QTextCursor literal = form.Memo1->textCursor();
    literal.setPosition(form.Memo1->Lines().PositionOfOffset(int(sliders.front().Literal.Begin)));
    form.Memo1->ensureCursorVisible();
    const QPoint start = form.Memo1->viewport()->mapToGlobal(
        form.Memo1->cursorRect(literal).center() + QPoint(3, 0));

    int pictures = 0, steps = 0;
    QObject::connect(&form.Workbench(), &TAsyncWorkbench::RunFinished, [&] { ++pictures; });
    QObject::connect(&form.Memo1->Lines(), &TLineDocument::Changed, [&] { ++steps; });
    QProcess xdotool;
    QElapsedTimer timer;
    timer.start();
    xdotool.start("xdotool", DragArguments(start, 100, 6));
    while (xdotool.state() != QProcess::NotRunning)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    while (form.Workbench().Busy()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    const double seconds = double(timer.elapsed()) / 1000;
    std::printf("%s: %d steps and %d pictures in %.2f s: %.0f steps and %.0f pictures a second\n",
                argv[1], steps, pictures, seconds, steps / seconds, pictures / seconds);
    return 0;
}
