// The form of a user function's body compiled to registers, shared by its compiler and its runner.
#pragma once

#include "compiling.h"
#include "register_operations.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The operators with instructions of their own. The comparisons among them also branch, and the
// first four have forms without errors and faults for the arguments computed before a call.
#define TALLYWICK_CALL_OPERATORS(X)                                                                \
    X(Add) X(Sub) X(Mul) X(Div) X(Pw) X(Xor) X(Lt) X(Le) X(Gt) X(Ge) X(Eq) X(Ne)
#define TALLYWICK_CALL_COMPARISONS(X) X(Lt) X(Le) X(Gt) X(Ge) X(Eq) X(Ne)
#define TALLYWICK_TRIED_OPERATORS(X) X(Add) X(Sub) X(Mul) X(Div)

// Each operator's code is followed by its form that takes B from the constants.
enum TCallOpCode : uint8_t {
#define TALLYWICK_CODES(Name) copCompute##Name, copCompute##Name##K,
    TALLYWICK_CALL_OPERATORS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
// Where the operation would raise an error or a fault, the call whose argument it computes reads
// all its arguments when it asks for them.
#define TALLYWICK_CODES(Name) copTry##Name, copTry##Name##K,
        TALLYWICK_TRIED_OPERATORS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
// Jump by Dst instructions unless A compares so with B.
#define TALLYWICK_CODES(Name) copUnless##Name, copUnless##Name##K,
            TALLYWICK_CALL_COMPARISONS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
// The forms that read A, a parameter, first, as copParameter does: the most common operations
// on parameters, each in one instruction.
#define TALLYWICK_CODES(Name) copCompute##Name##KP,
                TALLYWICK_CALL_OPERATORS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
#define TALLYWICK_CODES(Name) copUnless##Name##KP,
                    TALLYWICK_CALL_COMPARISONS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
// The forms of the tried operations that read A, a parameter, only where its value is kept, as
// copPeek does.
#define TALLYWICK_CODES(Name) copTry##Name##KP,
                        TALLYWICK_TRIED_OPERATORS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
                            copCopyP,
    copReturnP,
    copIfZero, // jump by Dst if A is 0
    copIfNonzero,
    copJump,
    copNeg,       // Dst := -A
    copConstant,  // Dst := constant A
    copCopy,      // Dst := A
    copVariable,  // Dst := the variable of entry A of the program's table
    copParameter, // argument A into its register, read unless its value is kept
    copPeek,      // jump by Dst unless argument A's value is kept
    // Dst := the call of site A, given the arguments computed into its registers before it; then
    // skips the next. B is the size of the caller's activation, after which the callee's begins.
    copCall,
    copCallLazily, // Dst := the call of site A, each argument read when the callee asks for it
    copReturn,     // the call's value is A
    copCodeCount
};

/// An instruction as the runner reads it: the address of its operation's code in the runner, and
/// the operands of a TInstruction. Jumps go forward, by Dst instructions.
struct TCallInstruction {
    const void* Code;
    uint16_t Dst, A, B;
    uint8_t Op;
};

/// The address of each operation's code in the runner, by its TCallOpCode.
const void* const* CallCodeAddresses();

/// A call of a user function with a program, from a body in registers.
struct TCallSite {
    const TCallProgram* Callee;
    TNode* const* Args;
    /// A bit for each argument computed before the call.
    uint32_t Given;
    /// The callee's code for a call given those arguments: its trusting code where it has one and
    /// they are all of them.
    const TCallInstruction* Entry;
};

/// One call running in registers: its frame, whose arguments are its first registers, and its
/// temporaries after it. The callee's activation follows the caller's at once.
struct TActivation {
    const TCallProgram* Program;
    /// The caller's next instruction, after the call's lazy form; none for a call from the tree's
    /// routines.
    const TCallInstruction* ReturnTo;
    TFrame Frame;

    static TActivation* Of(TFrame* Frame) {
        return reinterpret_cast<TActivation*>(reinterpret_cast<unsigned char*>(Frame) -
                                              offsetof(TActivation, Frame));
    }
};

/// Registers are counted from the frame's first argument, and the temporaries follow the
/// arguments. A callee's activation follows the caller's temporaries, so that its argument I is
/// at byte offset CalleeArgumentAt(temporaries, I) from the caller's first argument.
constexpr int FirstTemporary = 5;
static_assert(sizeof(TActivation) - offsetof(TActivation, Frame.Values) == 5 * sizeof(TCell));
constexpr size_t CalleeArgumentAt(int Temporaries, int Index) {
    return sizeof(TActivation) + (Temporaries + Index) * sizeof(TCell);
}

struct TCallProgram {
    uint32_t Bytes;    // of an activation with its temporaries
    int32_t Arguments; // that the function reads
    bool MakesCalls;
    const TCallInstruction* Code;
    /// For a body that cannot take effect (no division, which raises an error, and calls only of
    /// such functions, whose arguments cannot either), the code for calls given all their
    /// arguments: it reads them without asking whether their values are kept, which they are
    /// for the whole call, since nothing in it takes effect. None for other bodies.
    const TCallInstruction* Trusting;
    const TCell* Constants;
    const int32_t* VariableIndex;
    const TCallSite* Sites;
};

/// Where calls in registers keep their activations: apart from the native stack, so that a call
/// pushes one and a return pops it without a native call. As deep as the native stack that a run
/// may use; allocated on first use.
class TCallStack {
public:
    unsigned char* Top = nullptr; // where the next activation from the tree's routines goes
    unsigned char* End = nullptr;
    void Reserve();

private:
    std::unique_ptr<unsigned char[]> bytes_;
};

/// Whether calls of a function from the tree's routines run by its program: where its body makes
/// calls of its own. A body that calls nothing the tree's routines evaluate as quickly as the
/// program is entered.
inline bool RunsFromTree(const TCallProgram* Program) {
    return Program && Program->MakesCalls;
}

/// The routine of a call node of a function whose program RunsFromTree.
Extended RunCallProgram(TCompiler& Engine, TNode* Node);
