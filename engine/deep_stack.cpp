#include "deep_stack.h"

#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {
// Room left for the event handlers and the library calls made at the deepest level.
constexpr uintptr_t SafetyMargin = 1 << 20;

thread_local bool onLargeStack = false;

struct StackExtent {
    uintptr_t low = 0;
    size_t size = 0;
};

StackExtent StackOfThisThread() {
    StackExtent extent;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* low = nullptr;
        pthread_attr_getstack(&attributes, &low, &extent.size);
        pthread_attr_destroy(&attributes);
        extent.low = reinterpret_cast<uintptr_t>(low);
    }
    return extent;
}

// A deeply nested program touches stack pages that would stay resident with the thread: all but
// the top of the stack, above the caller's frame, is handed back to the system.
void ReleaseDeepStack(const StackExtent& Stack) {
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t kept = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - SafetyMargin;
    const uintptr_t end = kept & ~(page - 1);
    if (Stack.low == 0 || end <= Stack.low) return;
    madvise(reinterpret_cast<void*>(Stack.low), end - Stack.low, MADV_DONTNEED);
}

pthread_t StartWithLargeStack(void* (*Main)(void*), void* Argument) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, LargeStackBytes);
    pthread_t thread{};
    const int failed = pthread_create(&thread, &attributes, Main, Argument);
    pthread_attr_destroy(&attributes);
    if (failed) throw std::runtime_error("Cannot start the calculation thread");
    return thread;
}

// Work on the large stack already, such as a repaint's nested run or the work that a
// calculation thread serves itself; the stack it reached deeper than the caller is handed back.
void RunHere(const std::function<void()>& Work) {
    struct Release {
        ~Release() { ReleaseDeepStack(StackOfThisThread()); }
    } release;
    Work();
}
} // namespace

TLargeStackThread::~TLargeStackThread() {
    if (!started_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    pthread_join(thread_, nullptr);
}

void TLargeStackThread::Run(const std::function<void()>& Work) {
    if (onLargeStack) return RunHere(Work);
    std::lock_guard running(runMutex_);
    std::unique_lock lock(mutex_);
    if (!started_) {
        thread_ = StartWithLargeStack(Main, this);
        started_ = true;
    }
    work_ = &Work;
    changed_.notify_all();
    changed_.wait(lock, [this] { return work_ == nullptr; });
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void* TLargeStackThread::Main(void* Self) {
    onLargeStack = true;
    static_cast<TLargeStackThread*>(Self)->Serve();
    return nullptr;
}

void TLargeStackThread::Serve() {
    const StackExtent stack = StackOfThisThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return work_ != nullptr || stopping_; });
        if (!work_) return;
        lock.unlock();
        try {
            (*work_)();
        } catch (...) {
            error_ = std::current_exception();
        }
        ReleaseDeepStack(stack);
        lock.lock();
        work_ = nullptr;
        changed_.notify_all();
    }
}

TLargeStackLoop::TLargeStackLoop(std::function<void()> Main) : main_(std::move(Main)) {
    thread_ = StartWithLargeStack(Start, this);
}

TLargeStackLoop::~TLargeStackLoop() {
    pthread_join(thread_, nullptr);
}

void* TLargeStackLoop::Start(void* Self) {
    onLargeStack = true;
    static_cast<TLargeStackLoop*>(Self)->main_();
    return nullptr;
}

void RunWithLargeStack(const std::function<void()>& Work) {
    TLargeStackThread thread;
    thread.Run(Work);
}

uintptr_t StackLimitOfThisThread() {
    const StackExtent stack = StackOfThisThread();
    // A stack too small for the margin still gets a limit above its lowest address.
    const uintptr_t lowest =
        stack.low + (stack.size > 2 * SafetyMargin ? SafetyMargin : stack.size / 2);
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return here > lowest + EngineStackBytes ? here - EngineStackBytes : lowest;
}
