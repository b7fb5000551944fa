// The form of a loop compiled to registers, shared by its compiler and its runner.
#pragma once

#include "compiling.h"
#include "register_operations.h"

#include <cstdint>

// The operators with an instruction of their own, and the comparisons among them.
#define TALLYWICK_OPERATORS(X)                                                                     \
    X(Add) X(Sub) X(Mul) X(Div) X(Pw) X(Xor) X(Lt) X(Le) X(Gt) X(Ge) X(Eq) X(Ne)
#define TALLYWICK_COMPARISONS(X) X(Lt) X(Le) X(Gt) X(Ge) X(Eq) X(Ne)

// Each computing code is followed by its assigning form, which stores into a variable's register
// as an assignment; each comparison's test by its form that ends a pass.
enum TOpCode : uint8_t {
#define TALLYWICK_CODES(Name) opCompute##Name, opAssign##Name,
    TALLYWICK_OPERATORS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
        opNeg, // Dst := -A
    opAssignNeg,
    opCopy, // Dst := A
    opAssignCopy,
#define TALLYWICK_CODES(Name) opTest##Name, opPassIf##Name,
    TALLYWICK_COMPARISONS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
        opTestValue, // Truth := A is not 0
    opFalse,         // Truth := false, for a missing condition
    opNot,           // Truth := not Truth
    opJumpIfFalse,
    opJumpIfTrue,
    opStep, // a call of a user function, whose body follows
    // After the first test of the condition: the loop's guard starts, and the first pass if the
    // condition holds.
    opEnter,
    // After the test that ends a pass: the next pass if the condition holds. The guard never
    // trips: every pass assigns.
    opPass,
    opCodeCount
};

constexpr int MaxRegisters = 64;
constexpr int MaxInstructions = 512;
constexpr int MaxDepth = 32;

struct TLoopProgram {
    TNodeRoutine TreeRoutine;
    int32_t Assigned;  // registers 0 to Assigned - 1 are the variables the loop assigns
    int32_t Variables; // then the variables it only reads, then the constants
    int32_t Registers;
    uint16_t Result; // the register of the last statement's value
    const int32_t* VariableIndex;
    const TCell* Constants; // from register Variables on
    const TInstruction* Code;
};

/// A loop node's program, in the slot after its condition and its body.
inline const TLoopProgram& ProgramOf(const TNode& Loop) {
    return *reinterpret_cast<const TLoopProgram*>(Loop.Args[2]);
}
inline void SetProgramOf(TNode& Loop, const TLoopProgram* Program) {
    Loop.Args[2] = reinterpret_cast<TNode*>(const_cast<TLoopProgram*>(Program));
}

/// The routine of a loop node whose program is set.
Extended RunLoopProgram(TCompiler& Engine, TNode* Node);
