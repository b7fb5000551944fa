// The time limit of a run: a thread that, when an armed deadline passes, asks the engine to stop
// with "Calculation time limit exceeded". The engine then faults at its next descent, loop pass
// or user call, wherever the time went (parsing, evaluating, a parameter's argument), and the
// evaluation's hot paths pay nothing for the clock.
#pragma once

#include "compiling.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TStopTimer {
public:
    explicit TStopTimer(TCompiler& Compiler);
    ~TStopTimer();
    TStopTimer(const TStopTimer&) = delete;
    TStopTimer& operator=(const TStopTimer&) = delete;

    /// Arms the deadline Limit from now, unless one is armed already: an outer bound holds for
    /// all the work inside it. Returns whether this call armed it.
    bool Arm(std::chrono::milliseconds Limit);
    /// Disarms the deadline and withdraws the stop it asked for, if any; once it returns, the
    /// timer asks nothing more of the engine.
    void Disarm();

    /// Arms the deadline for the life of a scope, unless an outer scope holds it already.
    class TBound {
    public:
        TBound(TStopTimer& Timer, std::chrono::milliseconds Limit)
            : timer_(Timer), armed_(Timer.Arm(Limit)) {}
        ~TBound() {
            if (armed_) timer_.Disarm();
        }
        TBound(const TBound&) = delete;
        TBound& operator=(const TBound&) = delete;

    private:
        TStopTimer& timer_;
        bool armed_;
    };

private:
    void Watch();

    TCompiler& compiler_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool fired_ = false; // the stop was asked for, and holds until Disarm
    bool quitting_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    std::thread thread_; // last: it starts once everything it uses is there
};
