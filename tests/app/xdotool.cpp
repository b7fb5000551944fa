/*
 * Drives and observes windows by running one xdotool command per action or query. The waits poll:
 * they list a process's visible windows afresh and match their titles until the condition holds or
 * time runs out. Keys and text name no window, so Focus has to come first.
 */
#include "xdotool.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

std::optional<QString> Xdotool(const QStringList& Arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), Arguments);
    if (!xdotool.waitForFinished(30000) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// Condition is tried before the clock is read, so it runs at least once; a slow one can overrun
// Timeout, as it is never interrupted.
bool WaitFor(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout) {
    QElapsedTimer waited;
    waited.start();
    while (!Condition()) {
        if (waited.elapsed() > Timeout.count()) return false;
        QThread::msleep(50);
    }
    return true;
}

namespace {
// By the title itself: xdotool's own --name matches the window's class as well.
QStringList Windows(qint64 Pid, const QString& Title) {
    const std::optional<QString> found =
        Xdotool({"search", "--onlyvisible", "--pid", QString::number(Pid)});
    const QRegularExpression title(Title);
    QStringList windows;
    // A window that closes after the search yields an empty title, which an anchored pattern such
    // as "^Tallywick" passes over.
    for (const QString& window : found.value_or(QString()).split('\n', Qt::SkipEmptyParts))
        if (title.match(WindowTitle(window)).hasMatch()) windows << window;
    return windows;
}
} // namespace

QString WaitForWindow(qint64 Pid, const QString& Title) {
    QStringList found;
    WaitFor([&] { return !(found = Windows(Pid, Title)).isEmpty(); });
    // After a timeout the list is empty, and value(0) then gives an empty string where an index
    // would be out of range.
    return found.value(0);
}

bool WaitUntilGone(qint64 Pid, const QString& Title) {
    return WaitFor([&] { return Windows(Pid, Title).isEmpty(); });
}

void Focus(const QString& Window) {
    Xdotool({"windowfocus", "--sync", Window});
}

void PressKeys(const QStringList& Keys) {
    Xdotool(QStringList{"key"} + Keys);
}

void TypeText(const QString& Text) {
    Xdotool({"type", Text});
}

QString WindowTitle(const QString& Window) {
    return Xdotool({"getwindowname", Window}).value_or(QString());
}

QSize WindowSize(const QString& Window) {
    const QString shell = Xdotool({"getwindowgeometry", "--shell", Window}).value_or(QString());
    // Each value has a line of its own, hence the multiline option: "WIDTH=700" gives 700. A
    // missing line gives 0, so a failed query returns 0 by 0.
    const auto value = [&](const char* Name) {
        return QRegularExpression(QStringLiteral("^%1=(\\d+)$").arg(QLatin1String(Name)),
                                  QRegularExpression::MultilineOption)
            .match(shell)
            .captured(1)
            .toInt();
    };
    return QSize(value("WIDTH"), value("HEIGHT"));
}
