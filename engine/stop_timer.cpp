#include "stop_timer.h"

TStopTimer::TStopTimer(TCompiler& Compiler) : compiler_(Compiler), thread_([this] { Watch(); }) {}

TStopTimer::~TStopTimer() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

bool TStopTimer::Arm(std::chrono::milliseconds Limit) {
    {
        std::lock_guard lock(mutex_);
        if (armed_) return false;
        armed_ = true;
        deadline_ = std::chrono::steady_clock::now() + Limit;
    }
    changed_.notify_one();
    return true;
}

void TStopTimer::Disarm() {
    std::lock_guard lock(mutex_);
    armed_ = fired_ = false;
    compiler_.WithdrawStop(FaultTimeLimit);
}

// The request is made with the mutex held, so that Disarm can withdraw it and no request
// comes after Disarm has returned.
void TStopTimer::Watch() {
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        if (!armed_ || fired_) {
            changed_.wait(lock);
        } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                   !fired_ && std::chrono::steady_clock::now() >= deadline_) {
            compiler_.RequestStop(FaultTimeLimit);
            fired_ = true;
        }
    }
}
