#include "deep_stack.h"

#include <exception>
#include <pthread.h>
#include <stdexcept>

namespace {
// Room left for the event handlers and the library calls made at the deepest level.
constexpr uintptr_t SafetyMargin = 1 << 20;

struct Job {
    const std::function<void()>* work;
    std::exception_ptr error;
};

thread_local bool onLargeStack = false;

void* RunJob(void* argument) {
    auto* job = static_cast<Job*>(argument);
    onLargeStack = true;
    try {
        (*job->work)();
    } catch (...) {
        job->error = std::current_exception();
    }
    return nullptr;
}
} // namespace

void RunWithLargeStack(const std::function<void()>& Work, size_t StackBytes) {
    if (onLargeStack) return Work(); // a nested run, such as the repaint's, is already there
    Job job{&Work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, StackBytes);
    pthread_t thread;
    int failed = pthread_create(&thread, &attributes, RunJob, &job);
    pthread_attr_destroy(&attributes);
    if (failed) throw std::runtime_error("Cannot start the calculation thread");
    pthread_join(thread, nullptr);
    if (job.error) std::rethrow_exception(job.error);
}

uintptr_t StackLimitOfThisThread() {
    pthread_attr_t attributes;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstack(&attributes, &low, &size);
        pthread_attr_destroy(&attributes);
    }
    uintptr_t base = reinterpret_cast<uintptr_t>(low);
    // A stack too small for the margin still gets a limit above its lowest address.
    return base + (size > 2 * SafetyMargin ? SafetyMargin : size / 2);
}
