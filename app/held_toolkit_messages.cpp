/*
 * Keeps Qt's messages in one list between HoldToolkitMessages and ReleaseToolkitMessages, which
 * then prints or drops them through the handler that was there before. The lock is needed because
 * Qt may call the handler from any thread.
 */
#include "held_toolkit_messages.h"

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace {
struct THeld {
    QMutex Lock;
    QtMessageHandler Previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> Messages;
};

THeld& Held() {
    static THeld held;
    return held;
}

void PrintHeld(THeld& Held) {
    // Only type and text were kept, so the messages are printed with an empty context.
    for (const auto& [type, message] : Held.Messages) Held.Previous(type, {}, message);
    Held.Messages.clear();
}

void Keep(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    THeld& held = Held();
    const QMutexLocker locker(&held.Lock);
    if (Type != QtFatalMsg) {
        held.Messages.emplace_back(Type, Message);
        return;
    }
    // Qt ends the program after a fatal message, so the kept ones are printed now, ahead of it.
    PrintHeld(held);
    held.Previous(Type, Context, Message);
}
} // namespace

void HoldToolkitMessages() {
    Held().Previous = qInstallMessageHandler(Keep);
}

void ReleaseToolkitMessages(bool Show) {
    THeld& held = Held();
    // The old handler comes back first, so that no later message lands in a list already emptied.
    qInstallMessageHandler(held.Previous);
    const QMutexLocker locker(&held.Lock);
    if (Show) PrintHeld(held);
    held.Messages.clear();
}
