/*
 * Raises the engine's faults, turns caught exceptions into user text and checks arithmetic
 * operands before the cast or library call. FaultText also sets the flag that MemoryRanOut reads.
 */
#include "faults.h"

#include <atomic>
#include <new>

const char* const FaultDivisionByZero = "Floating point division by zero";
const char* const FaultInvalidOperation = "Invalid floating point operation";
const char* const FaultOverflow = "Floating point overflow";
const char* const FaultStackOverflow = "Stack overflow";
const char* const FaultTimeLimit = "Calculation time limit exceeded";
const char* const FaultStopped = "Calculation stopped";
const char* const FaultOutOfMemory = "Out of memory";

void RaiseFault(const char* Text) {
    throw EFault(Text);
}

namespace {
// Never cleared: one failed allocation seen by FaultText counts until the process ends.
std::atomic<bool> memoryRanOut{false};
}

const char* FaultText(const std::exception& E) {
    if (!dynamic_cast<const std::bad_alloc*>(&E)) return E.what();
    memoryRanOut = true;
    return FaultOutOfMemory;
}

bool MemoryRanOut() {
    return memoryRanOut;
}

int64_t RoundLargeToInt64(Extended Value) {
    // The default rounding mode is to nearest, ties to even.
    Extended rounded = std::nearbyint(Value);
    // Tested after rounding, which can itself reach the limit: 2^63 - 0.5 is a tie that goes to
    // the even 2^63, too large for the cast.
    if (!BelowTwoTo63(rounded)) RaiseFault(FaultInvalidOperation);
    return static_cast<int64_t>(rounded);
}

Extended CheckedLn(Extended X) {
    if (X == 0) RaiseFault(FaultDivisionByZero);
    if (X < 0) RaiseFault(FaultInvalidOperation);
    return std::log(X);
}

Extended CheckedSqrt(Extended X) {
    if (X < 0) RaiseFault(FaultInvalidOperation);
    return std::sqrt(X);
}
