/*
 * Carries signals from a handler, where hardly any call is allowed, to the event loop: Handle
 * writes the number as one byte, and the notifier on the other end has Read emit Received. Pipe is
 * global because a handler gets no object, so only one TTerminationSignals can exist at a time.
 */
#include "termination_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
// [0] is written by the handler, [1] read by the event loop.
int Pipe[2] = {-1, -1};

void Handle(int Signal) {
    const unsigned char number = static_cast<unsigned char>(Signal);
    [[maybe_unused]] const ssize_t written = ::write(Pipe[0], &number, 1);
}

void SetHandler(int Signal, void (*Handler)(int)) {
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where possible, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(Signal, &action, nullptr);
}
} // namespace

TTerminationSignals::TTerminationSignals(std::vector<int> Signals, QObject* Parent)
    : QObject(Parent), signals_(std::move(Signals)) {
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pipe);
    notifier_ = new QSocketNotifier(Pipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignals::Read);
    // Handlers go in last, once the pipe they write to exists.
    for (int signal : signals_) SetHandler(signal, Handle);
}

TTerminationSignals::~TTerminationSignals() {
    // The handlers go before the pipe is closed, so that none writes to a closed descriptor.
    for (int signal : signals_) SetHandler(signal, SIG_DFL);
    for (int& end : Pipe) ::close(std::exchange(end, -1));
}

void TTerminationSignals::Read() {
    unsigned char number = 0;
    // One byte is taken per call; the notifier fires again while more wait. SIGTERM arrives as 15.
    if (::read(Pipe[1], &number, 1) == 1) emit Received(number);
}
