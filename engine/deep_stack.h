// Deep programs need a deep native stack: the parser and the evaluator recurse once per level of
// nesting. The owner runs the engine's work on a thread with a large stack, and the engine checks
// the stack left on every descent so that running out ends the run with a fault, never a crash.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__)
#define TALLYWICK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLYWICK_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TALLYWICK_ADDRESS_SANITIZER
// AddressSanitizer cleans up after an exception only on stacks of at most 64 MB.
constexpr size_t LargeStackBytes = size_t(60) << 20;
#else
constexpr size_t LargeStackBytes = size_t(128) << 20;
#endif

// The stack one run may use. A fault at the deepest level unwinds every frame through the C++
// unwinder, at a microsecond or more a frame, so the depth is bounded well below what the thread
// allows: a recursion without end is reported in a fraction of a second. Frames under
// AddressSanitizer are several times larger, and there a run may use the whole stack.
#ifdef TALLYWICK_ADDRESS_SANITIZER
constexpr size_t EngineStackBytes = LargeStackBytes;
#else
constexpr size_t EngineStackBytes = size_t(16) << 20;
#endif

/// A thread with a stack of LargeStackBytes that runs one piece of work at a time for its owner,
/// started on the first and ended with the owner. Keeping one thread for every run keeps what
/// the libraries cache per thread, such as loaded fonts, and the memory the runs reuse.
class TLargeStackThread {
public:
    TLargeStackThread() = default;
    TLargeStackThread(const TLargeStackThread&) = delete;
    TLargeStackThread& operator=(const TLargeStackThread&) = delete;
    ~TLargeStackThread();

    /// Runs Work there and waits for it; whatever Work throws is rethrown in the caller. Called
    /// from a large-stack thread, it runs Work at once, on that thread.
    void Run(const std::function<void()>& Work);

private:
    static void* Main(void* Self);
    void Serve();

    std::mutex runMutex_; // one piece of work at a time, whoever calls
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* work_ = nullptr;
    std::exception_ptr error_;
    bool started_ = false;
    bool stopping_ = false;
    pthread_t thread_{};
};

/// A thread with a stack of LargeStackBytes that runs Main to its end, for an owner that serves
/// its work there itself: the TLargeStackThread::Run calls that this work makes then run at once,
/// so one thread carries the whole of a piece of work. Ends with Main, which the owner makes
/// return before this is destroyed.
class TLargeStackLoop {
public:
    explicit TLargeStackLoop(std::function<void()> Main);
    TLargeStackLoop(const TLargeStackLoop&) = delete;
    TLargeStackLoop& operator=(const TLargeStackLoop&) = delete;
    /// Waits for Main to return.
    ~TLargeStackLoop();

private:
    static void* Start(void* Self);

    std::function<void()> main_;
    pthread_t thread_{};
};

/// Runs Work on a thread of its own with a large stack and waits for it, as TLargeStackThread.
void RunWithLargeStack(const std::function<void()>& Work);

/// The lowest frame address that a run started here may reach: EngineStackBytes below the
/// caller's frame, or less where the thread's stack ends sooner, keeping a safe margin.
uintptr_t StackLimitOfThisThread();
