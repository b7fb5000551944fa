// The windows of another process on the X server, seen and driven through xdotool as a person
// sees and drives them: titles, sizes, the keyboard focus, keys and typed text.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

/// Runs xdotool with Arguments: its standard output, trimmed, or nothing when it failed.
std::optional<QString> Xdotool(const QStringList& Arguments);
/// Asks Condition again and again until it holds, for at most Timeout; whether it held.
bool WaitFor(const std::function<bool()>& Condition,
             std::chrono::milliseconds Timeout = std::chrono::seconds(30));
/// The id of the shown window of process Pid whose title matches the regular expression Title,
/// once there is one; empty when none showed within 30 s.
QString WaitForWindow(qint64 Pid, const QString& Title);
/// Whether process Pid shows no window whose title matches Title any more, within 30 s.
bool WaitUntilGone(qint64 Pid, const QString& Title);
/// Gives Window the keyboard focus, as a click into it does.
void Focus(const QString& Window);
/// Presses each key, as "ctrl+s" or "Return", one after another.
void PressKeys(const QStringList& Keys);
void TypeText(const QString& Text);
QString WindowTitle(const QString& Window);
QSize WindowSize(const QString& Window);
