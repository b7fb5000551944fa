// Deep programs need a deep native stack: the parser and the evaluator recurse once per level of
// nesting. The owner runs the engine's work on a thread with a large stack, and the engine checks
// the stack left on every descent so that running out ends the run with a fault, never a crash.
#pragma once

#include "compiling.h"

#include <cstddef>
#include <cstdint>
#include <functional>

constexpr size_t LargeStackBytes = size_t(128) << 20;

/// Runs Work on a thread with a stack of StackBytes and waits for it; whatever Work throws is
/// rethrown in the caller. Called from such a thread, it runs Work at once.
void RunWithLargeStack(const std::function<void()>& Work, size_t StackBytes = LargeStackBytes);

/// The lowest frame address at which the calling thread still has a safe margin of stack.
uintptr_t StackLimitOfThisThread();

/// True when the calling thread's stack is nearly used up.
inline bool StackNearlyExhausted() {
    thread_local const uintptr_t limit = StackLimitOfThisThread();
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < limit;
}

/// Called on every descent of the parser and the evaluator.
inline void GuardStack() {
    if (StackNearlyExhausted()) RaiseFault(FaultStackOverflow);
}
