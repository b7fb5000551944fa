// The faults that end a run, with the texts the user sees for them: what the engine raises and
// what its callers catch and show.
#pragma once

#include <exception>
#include <stdexcept>

/// A fault ends the whole evaluation at once: floating-point faults, exhausted depth, the time
/// limit. what() is the text the user sees.
class EFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

extern const char* const FaultDivisionByZero;   // "Floating point division by zero"
extern const char* const FaultInvalidOperation; // "Invalid floating point operation"
extern const char* const FaultOverflow;         // "Floating point overflow"
extern const char* const FaultStackOverflow;    // "Stack overflow"
extern const char* const FaultTimeLimit;        // "Calculation time limit exceeded"
extern const char* const FaultStopped;          // "Calculation stopped"
extern const char* const FaultOutOfMemory;      // "Out of memory"

[[noreturn]] void RaiseFault(const char* Text);
/// The text the user sees for an exception that ended a run: a failed allocation is "Out of
/// memory", whatever the library calls it.
const char* FaultText(const std::exception& E);
/// Whether FaultText has ever met a failed allocation in this process. Libraries that ran out
/// of memory may be left holding their locks, so a program ending then should not tidy up.
bool MemoryRanOut();
