/*
 * Wraps event delivery so that an exception from a handler goes to OnException and the event
 * counts as unhandled.
 */
#include "application.h"

#include <stdexcept>

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    if (!OnException) return QApplication::notify(Receiver, Event);
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& e) {
        OnException(e);
    } catch (...) {
        OnException(std::runtime_error("Unknown exception"));
    }
    return false;
}

TApplication* TApplication::Instance() {
    // Null for a plain QApplication or none, so callers test it.
    return dynamic_cast<TApplication*>(instance());
}
