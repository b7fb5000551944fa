// The window's time for large documents: opening one (the file read, the editor filled, laid
// out and painted) and one keystroke in it (the edit, the highlighting, the text handed to the
// calculation thread, the repaint). The calculation runs on its own thread and is not counted.
// Prints milliseconds per shape of document: editor_bench [MEGABYTES [SHAPE]], SHAPE counting
// from 1 to measure one shape alone, as under a profiler.
#include "async_workbench.h"
#include "code_editor.h"
#include "main_window.h"
#include "recovery_keeper.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>

namespace {

struct TShape {
    const char* Name;
    qsizetype LineLength; // 0: the whole document on one line; -1: line breaks only
};

QByteArray Document(qsizetype Bytes, qsizetype LineLength) {
    if (LineLength < 0) return QByteArray("\r\n").repeated(Bytes / 2);
    const QByteArray statement = "a := a + 1; ";
    QByteArray text;
    text.reserve(Bytes + Bytes / 8);
    while (text.size() < Bytes) {
        const qsizetype lineEnd = LineLength > 0 ? text.size() + LineLength : Bytes;
        while (text.size() < std::min(lineEnd, Bytes)) text += statement;
        if (LineLength > 0) text += "\r\n";
    }
    return text;
}

double Milliseconds(const QElapsedTimer& Timer) {
    return double(Timer.nsecsElapsed()) / 1e6;
}

// Everything the window does until it would wait for the user again.
void Settle(TForm1& Form) {
    QApplication::processEvents();
    Form.Memo1->viewport()->repaint();
    QApplication::processEvents();
}

// The key comes after a pause, as a person types: the calculation thread has taken the text.
void WaitForTheCalculation(TForm1& Form) {
    while (Form.Workbench().Busy()) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

void Measure(TForm1& Form, const QString& Path, const TShape& Shape, qsizetype Bytes) {
    QFile file(Path);
    file.open(QIODevice::WriteOnly);
    file.write(Document(Bytes, Shape.LineLength));
    file.close();
    QElapsedTimer open;
    open.start();
    Form.OpenCommandLineDocument(Path);
    Settle(Form);
    const double opened = Milliseconds(open);
    Form.Memo1->moveCursor(QTextCursor::End);
    WaitForTheCalculation(Form);
    QElapsedTimer key;
    key.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(Form.Memo1, &press);
    Settle(Form);
    std::printf("%-28s %10.1f %12.1f\n", Shape.Name, opened, Milliseconds(key));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // A first start's window: the user's settings and recovery files are neither read nor written.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    QApplication application(argc, argv);
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10;
    TForm1 form(QDir::currentPath(), 5);
    // What is measured is the editor's time, without recovery files written meanwhile.
    form.Recovery().Delays = {std::chrono::hours(1), std::chrono::hours(1)};
    form.resize(1000, 700);
    form.show();
    Settle(form);
    const TShape shapes[] = {
        {"lines of 40 bytes", 40}, {"lines of 10 KB", 10 << 10}, {"one line of 1.4 MB", 0},
        {"one line", 0},           {"empty lines", -1},
    };
    std::printf("%-28s %10s %12s\n", "document", "open (ms)", "keystroke (ms)");
    const int only = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    for (const TShape& shape : shapes) {
        if (only > 0 && &shape != &shapes[only - 1]) continue;
        const qsizetype bytes = shape.Name == shapes[2].Name ? 1400 << 10 : megabytes << 20;
        Measure(form, dir.filePath(QStringLiteral("large.tlw")), shape, bytes);
        form.Memo1->SetModified(false);
    }
    return 0;
}
