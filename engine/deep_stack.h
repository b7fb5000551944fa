// Deep programs need a deep native stack: the parser and the evaluator recurse once per level of
// nesting. The owner runs the engine's work on a thread with a large stack, and the engine checks
// the stack left on every descent so that running out ends the run with a fault, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

constexpr size_t LargeStackBytes = size_t(128) << 20;

/// Runs Work on a thread with a stack of StackBytes and waits for it; whatever Work throws is
/// rethrown in the caller. Called from such a thread, it runs Work at once.
void RunWithLargeStack(const std::function<void()>& Work, size_t StackBytes = LargeStackBytes);

/// The lowest frame address at which the calling thread still has a safe margin of stack.
uintptr_t StackLimitOfThisThread();
