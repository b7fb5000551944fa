// Deep programs need a deep native stack: the parser and the evaluator recurse once per level of
// nesting. The owner runs the engine's work on a thread with a large stack, and the engine checks
// the stack left on every descent so that running out ends the run with a fault, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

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

/// Runs Work on a thread with a stack of StackBytes and waits for it; whatever Work throws is
/// rethrown in the caller. Called from such a thread, it runs Work at once.
void RunWithLargeStack(const std::function<void()>& Work, size_t StackBytes = LargeStackBytes);

/// The lowest frame address at which the calling thread still has a safe margin of stack.
uintptr_t StackLimitOfThisThread();
