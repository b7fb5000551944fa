// The calculation engine: one TCompiler holds the tables, the compiled tree, the error state
// and the events through which results leave it. Standard library only.
#pragma once

#include "extended.h"
#include "fault_texts.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TCompiler;
struct TNode;

enum TNodeKind : int32_t {
    nkNone = 0,
    nkNumber = 1,
    nkVariable = 2,
    nkString = 3,
    nkParameter = 4,
};

/// The engine's errors, as ErrorCode holds them; ErrorText gives each one's message.
enum TErrorCode : int32_t {
    ecNone = 0,
    ecDivisionByZero = 1,           // Div with a divisor of 0
    ecUndeclaredFunction = 2,       // never raised
    ecUndeclaredVariable = 3,       // never raised
    ecEmptySource = 4,              // Compile of an empty text
    ecStackOverflow = 5,            // the loop guard of While
    ecInvalidNumber = 6,            // a number literal beyond the range
    ecUnclosedParenthesis = 7,      // "(" without ")"
    ecFunctionWithoutArguments = 8, // a known function's name without "("
    ecUnterminatedString = 9,       // a string without its closing quote
    ecStringAsValue = 10,           // a string used as a number
    ecInvalidSymbol = 11,           // text left over; a definition without "="
    ecUnclosedArguments = 12,       // arguments or parameters without ")"
    ecExpressionExpected = 13,      // a missing operand
    ecNotAssignable = 14,           // assignment to a non-variable
    ecReadOnly = 15,                // assignment to a read-only variable
};

/// How Evaluate computes a node: chosen once, when the parser completes the node.
using TNodeRoutine = Extended (*)(TCompiler& Engine, TNode* Node);

/// Whether a node's value is true, as If and While ask of their conditions: chosen with its
/// routine, and the same as testing the value that the routine gives.
using TNodeTest = bool (*)(TCompiler& Engine, TNode* Node);

/// The first node kind that is a call: of that function-table entry.
constexpr int32_t FirstCallKind = 8;

/// An extended value at an address that is a multiple of 8 only, as in a node: nodes are packed
/// to 8 bytes, which the floating-point unit loads and stores at the same speed.
struct [[gnu::packed, gnu::aligned(8)]] TNodeValue {
    Extended Bits;
    operator Extended() const {
        return Bits;
    }
    TNodeValue& operator=(Extended Value) {
        Bits = Value;
        return *this;
    }
};

/// The kinds of the logical operators and comparisons: Not, And, Or, then Xor, which is none of
/// them, then Lt, Le, Gt, Ge, Eq and Ne.
constexpr int32_t NotKind = 15, FirstComparisonKind = 19, LastComparisonKind = 24;

/// Whether calls of function Kind carry a test of their own, which If, While and the logical
/// operators ask of them instead of making a truth value (TCompiler::Holds).
constexpr bool HasOwnTest(int32_t Kind) {
    return (Kind >= NotKind && Kind < NotKind + 3) ||
           (Kind >= FirstComparisonKind && Kind <= LastComparisonKind);
}

/// A node of the compiled tree. Kind 8 and up is a call of that function-table entry. A node
/// takes only the bytes its kind needs: a variable or parameter reference 16, a number 32, a
/// call 16 and 8 for each argument that its function reads, and 8 for its own test, if it has
/// one, after them (see TCompiler::NewCall).
struct TNode {
    int32_t Kind;
    union {
        /// The variable-table index of a variable, the frame index of a parameter.
        int32_t Index;
        /// A number node's Value when it is a whole number in 32-bit range: most literals of
        /// loops and indices are such numbers.
        int32_t WholeValue;
    };
    TNodeRoutine Routine;
    union {
        TNodeValue Value;
        /// The number of an assignment of a whole number to a variable, held in one node.
        int64_t Whole;
        const char* Text;
        /// As many as the function reads; a missing argument is empty.
        TNode* Args[5];
    };

    /// The test of a node of a kind that has its own.
    TNodeTest Test() const {
        TNodeTest test;
        std::memcpy(&test, &Args[TestSlot()], sizeof test);
        return test;
    }
    void SetTest(TNodeTest Test) { std::memcpy(&Args[TestSlot()], &Test, sizeof Test); }

private:
    int32_t TestSlot() const { return Kind == NotKind ? 1 : 2; }
};

using TBuiltinRoutine = Extended (*)(TCompiler& Engine, TNode* const* Args);

struct TVariable {
    std::string Name;
    Extended Value = 0;
    int32_t ReadOnly = 0;
    /// Set when Value is the whole number WholeValue: the evaluator then computes with the
    /// integer, which is exact and spares loading the extended value. Kept by the engine's
    /// assignments; anything else that writes Value must clear it.
    bool IsWhole = false;
    int64_t WholeValue = 0;
};

struct TCallProgram;

struct TFunction {
    std::string Name;
    int32_t IsUser = 0;
    std::string ParamNames[5];
    TBuiltinRoutine Routine = nullptr;
    TNode* Body = nullptr;
    /// The body compiled to registers, when it only computes (see call_compiler.h); else none.
    const TCallProgram* Program = nullptr;
};

/// One entry of the parser's parameter frame, which names the parameters of the definition
/// being parsed. Calls bind their arguments in frames of their own (TFrame).
struct TParam {
    std::string Name;
};

/// A value as registers hold it: a whole number, kept as an integer too (see ToWhole), or an
/// extended value.
struct TCell {
    int64_t Whole;
    bool IsWhole;
    Extended Value;
    Extended Read() const { return IsWhole ? Extended(Whole) : Value; }
};

/// One call of a user function. Its parameter i reads the call node's argument i, evaluated in
/// the frame of the call that passed it, which is the caller's frame for every argument.
struct TFrame {
    TNode* const* Args;
    TFrame* Caller;
    /// The arguments already read, a bit each, with their values, all at the engine's count of
    /// effects KnownAt: a read that had no effect gives the same value again for as long as
    /// nothing else takes effect, so reading it once more can be spared. One count serves all:
    /// a value kept at an earlier count can never be given again, since the count only grows.
    uint32_t Known = 0;
    uint64_t KnownAt = 0;
    /// Last, so that the registers of a call computed in registers can follow them.
    TCell Values[5];
};

/// An argument node with the frame in which it is read.
struct TBinding {
    TNode* Node;
    TFrame* Frame;
};

/// A method reference: an object and a function that receives it, the sender and the event's
/// arguments. Calling an unset event does nothing. Arguments are passed by reference, so that an
/// extended value reaches the handler without being copied through the floating-point unit.
template <class... A> class TEvent {
public:
    using Method = void (*)(void* Object, TCompiler& Sender, const A&... Args);
    TEvent() = default;
    TEvent(void* object, Method method) : object_(object), method_(method) {}
    explicit operator bool() const { return method_ != nullptr; }
    [[gnu::always_inline]] void operator()(TCompiler& Sender, const A&... Args) const {
        if (method_) method_(object_, Sender, Args...);
    }

private:
    void* object_ = nullptr;
    Method method_ = nullptr;
};

template <auto M, class C, class... A>
TEvent<std::decay_t<A>...> BindEventTo(C* object, void (C::*)(TCompiler&, A...)) {
    return TEvent<std::decay_t<A>...>(
        object, [](void* o, TCompiler& sender, const std::decay_t<A>&... args) {
            (static_cast<C*>(o)->*M)(sender, args...);
        });
}

/// Binds a member function to an event: `OnOut = BindEvent<&TForm1::COut>(form)`.
template <auto M, class C> auto BindEvent(C* object) {
    return BindEventTo<M>(object, M);
}

using TOutEvent = TEvent<std::string>;
using TPointEvent = TEvent<Extended, Extended>;
using TErrorEvent = TEvent<int32_t, int32_t>;
using TVarChangeEvent = TEvent<std::string, Extended>;
using TColorEvent = TEvent<uint32_t>;
using TBreakEvent = TEvent<>;

/// Sets Target to the extended value of Whole, assembled from its bits: the integer unit does in
/// a few steps what a conversion and store through the floating-point unit does in many.
[[gnu::always_inline]] inline void StoreWhole(int64_t Whole, Extended& Target) {
    static_assert(std::numeric_limits<Extended>::digits == 64, "the x87 extended format");
    uint64_t magnitude = Whole < 0 ? 0 - uint64_t(Whole) : uint64_t(Whole);
    uint16_t signAndExponent = 0;
    if (magnitude != 0) {
        int shift = std::countl_zero(magnitude);
        magnitude <<= shift;
        signAndExponent = uint16_t((16383 + 63 - shift) | (Whole < 0 ? 0x8000 : 0));
    }
    auto* bytes = reinterpret_cast<unsigned char*>(&Target);
    std::memcpy(bytes, &magnitude, sizeof magnitude);
    std::memcpy(bytes + sizeof magnitude, &signAndExponent, sizeof signAndExponent);
}

inline bool IsTrue(Extended Value) {
    return Value != 0;
}
inline Extended BoolValue(bool Flag) {
    return Flag ? 1 : 0;
}

class NodeArena;
class TCallStack;
template <class Entry> class NameIndex;

class TCompiler {
public:
    TCompiler();
    ~TCompiler();
    TCompiler(const TCompiler&) = delete;
    TCompiler& operator=(const TCompiler&) = delete;

    std::vector<TVariable> Variables;
    int32_t VariableCount = 0;
    std::vector<TFunction> Functions;
    int32_t FunctionCount = 0;
    std::vector<TParam> Params;
    int32_t ParamCount = 0;
    TNode* Root = nullptr;
    int32_t Position = 0;
    TOutEvent OnOut;
    TPointEvent OnPoint;
    TErrorEvent OnError;
    TVarChangeEvent OnVarChange;
    TColorEvent OnColor;
    TBreakEvent OnBreak;
    bool AssignFlag = false;
    int32_t ErrorPos = 0;
    int32_t ErrorCode = 0;

    /// What the parser and the evaluator note for explaining a program to its user; nothing in a
    /// run reads it. Positions count characters of the compiled text from 1.
    struct TNotes {
        /// The function entry of the last definition that failed, and where its error was
        /// raised; -1 for none.
        int32_t FailedDefinition = -1;
        int32_t FailedDefinitionErrorAt = 0;
        /// The "(" that the last ecUnclosedParenthesis or ecUnclosedArguments found unclosed, and
        /// where that error was raised.
        int32_t UnclosedAt = 0;
        int32_t UnclosedErrorAt = 0;
        /// The first call with more arguments than its function reads, and where its name
        /// begins; -1 for none.
        int32_t ExtraArgumentsFunction = -1;
        int32_t ExtraArgumentsAt = 0;
        /// The variable of the last assignment refused with ecReadOnly; -1 for none.
        int32_t RefusedVariable = -1;
        /// The text of the last string constant evaluated as a number (ecStringAsValue).
        const char* StringUsedAsValue = nullptr;
    };
    /// Cleared by every Compile.
    TNotes Notes;

    void RegisterBuiltins();
    void Reset();
    void Compile(std::string_view Source);
    /// The value of a node, by the routine chosen for it when it was parsed.
    Extended Evaluate(TNode* Node) { return Node ? Node->Routine(*this, Node) : 0; }
    /// IsTrue(Evaluate(Node)), by the test chosen for the node: a comparison or a logical
    /// operator answers without making its truth value.
    bool Holds(TNode* Node) {
        if (!Node) return false;
        return HasOwnTest(Node->Kind) ? Node->Test()(*this, Node) : IsTrue(Evaluate(Node));
    }
    void RaiseError(TErrorCode Code, int32_t Pos);
    int32_t FindFunction(std::string_view Name) const;
    int32_t FindParam(std::string_view Name) const;
    int32_t FindVariable(std::string_view Name) const;
    int32_t AddBuiltin(std::string_view Name, TBuiltinRoutine Routine);
    int32_t AddUserFunction(std::string_view Name, TNode* Body);
    /// Gives user function Function its body, once parsed; with SpecializeNodes, a body that only
    /// computes is compiled to registers too.
    void SetBody(int32_t Function, TNode* Body);
    int32_t AddVariable(std::string_view Name, Extended Value);
    /// How many arguments a call of function Function puts to use: the most that a built-in
    /// reads, or the parameters of a user function.
    int32_t ArgumentsRead(int32_t Function) const;
    static char CharAt(std::string_view Text, int32_t Pos) {
        return Pos >= 1 && Pos <= int32_t(Text.size()) ? Text[Pos - 1] : '\0';
    }
    Extended CallUser(int32_t FunctionIndex, TNode* const* Args);
    Extended Assign(TNode* Target, Extended Value);
    [[gnu::always_inline]] Extended AssignVariable(int32_t Index, Extended Value) {
        TVariable& variable = Variables[Index];
        if (variable.ReadOnly) [[unlikely]]
            return Refuse(Index, Value);
        variable.Value = Value;
        variable.IsWhole = false;
        AssignFlag = true;
        NoteEffect();
        if (OnVarChange) [[unlikely]]
            return Announce(variable);
        return Value;
    }
    /// AssignVariable of a whole number, which is kept as an integer too.
    [[gnu::always_inline]] Extended AssignWhole(int32_t Index, int64_t Whole) {
        TVariable& variable = Variables[Index];
        if (variable.ReadOnly) [[unlikely]]
            return Refuse(Index, Extended(Whole));
        StoreWhole(Whole, variable.Value);
        variable.WholeValue = Whole;
        variable.IsWhole = true;
        AssignFlag = true;
        NoteEffect();
        if (OnVarChange) [[unlikely]]
            return Announce(variable);
        return Extended(Whole);
    }
    /// The argument that a parameter reference of the running call stands for, with the frame
    /// it is read in. A parameter passed on is followed to the caller that passed a node of its
    /// own; outside any call, or where no argument was given, the node is empty.
    TBinding ResolveParameter(const TNode* Parameter) const {
        TBinding binding{const_cast<TNode*>(Parameter), frame_};
        do {
            if (!binding.Frame) return {nullptr, nullptr};
            binding = {binding.Frame->Args[binding.Node->Index], binding.Frame->Caller};
        } while (binding.Node && binding.Node->Kind == nkParameter);
        return binding;
    }
    /// The value of an argument node in the frame it was passed from.
    Extended EvaluateIn(const TBinding& Argument) {
        if (!Argument.Node) return 0;
        TFrame* running = frame_;
        frame_ = Argument.Frame;
        const Extended value = Argument.Node->Routine(*this, Argument.Node);
        frame_ = running;
        return value;
    }
    /// The value of a parameter of the running call: its argument evaluated in the caller's
    /// frame, or the value that the last read gave while nothing has taken effect since.
    Extended ReadParameter(const TNode* Parameter) {
        TFrame* frame = frame_;
        TNode* argument = frame ? frame->Args[Parameter->Index] : nullptr;
        if (!argument) return 0;
        // A number or a variable reads no parameter, so it needs neither frame nor keeping.
        if (argument->Kind < nkParameter) return argument->Routine(*this, argument);
        if (Keeps(*frame, Parameter->Index)) return frame->Values[Parameter->Index].Read();
        return ReadArgument(*frame, Parameter->Index);
    }
    /// Whether the frame's argument Index was read with no effect since, its value kept.
    bool Keeps(const TFrame& Frame, int32_t Index) const {
        return (Frame.Known >> Index & 1) && Frame.KnownAt == effects_;
    }
    /// Marks argument Index of the frame kept, its value read at the count of effects Count.
    static void Keep(TFrame& Frame, int32_t Index, uint64_t Count) {
        if (Frame.KnownAt != Count) Frame.Known = 0;
        Frame.Known |= 1u << Index;
        Frame.KnownAt = Count;
    }
    /// Evaluates the frame's argument Index in its caller's frame, keeping its value when the
    /// read had no effect.
    Extended ReadArgument(TFrame& Frame, int32_t Index);
    /// The count of effects so far (see NoteEffect); it only grows.
    uint64_t EffectCount() const { return effects_; }
    /// The frame of the user call running now by the tree's routines; none at the top level.
    TFrame* RunningFrame() const { return frame_; }
    /// Where calls computed in registers keep their frames.
    TCallStack& CallStack() { return *callStack_; }
    /// Counts something that evaluating an argument once more would do again and that could
    /// change a value or be seen: an assignment, an error, output, plotting. (Marking a variable
    /// read-only and clearing the loop guard's flag need not count: done twice with nothing
    /// counted between, they leave what once leaves.)
    void NoteEffect() { ++effects_; }

    /// A new leaf node of this compilation's tree; all nodes are released together when the
    /// next non-empty text is compiled.
    TNode* NewNode(int32_t Kind);
    /// A new number node.
    TNode* NewNumber(Extended Value);
    /// A new call of function Kind with its argument nodes.
    TNode* NewCall(int32_t Kind, const std::array<TNode*, 5>& Args);
    /// Whether nodes whose operands are numbers or plain variables get routines that read them
    /// in place, and parameters routines that keep the values of arguments read without effect.
    /// Off, every node is computed by the plain routine of its kind: the reference that the fast
    /// routines are compared with.
    bool SpecializeNodes = true;
    const char* StoreText(std::string_view Text);

    /// The decimal separator of program output (the user's locale's).
    std::string DecimalSeparator = ".";

    /// Counts one pass of a loop or one call of a user function, the steps that can repeat
    /// without a descent; every few thousand of them a stop request is looked for.
    void CountStep() {
        if (--stepsToStopCheck_ == 0) CheckStop();
    }

    /// Faults with "Stack overflow" when the native stack is nearly used up; called on every
    /// descent of the parser and the evaluator. The limit is that of the thread that compiled.
    /// A stop request raises the limit beyond any frame, so that this check ends the run too.
    [[gnu::always_inline]] void GuardStack() const {
        // The stack pointer itself: asking for the frame's address would make every caller set
        // up a frame pointer.
        uintptr_t stackPointer;
        asm("mov %%rsp, %0" : "=r"(stackPointer));
        if (stackPointer < stackLimit_.load(std::memory_order_relaxed)) [[unlikely]]
            RaiseStackFault();
    }

    /// Faults with "Stack overflow", or with the stop request standing, if any.
    [[noreturn]] void RaiseStackFault() const;

    /// Asks the compilation or evaluation under way, from any thread, to end with the fault
    /// FaultText at its next descent, loop pass or user call (TStopTimer does so for the time
    /// limit). The first request stands until ClearStopRequest or WithdrawStop.
    void RequestStop(const char* FaultText);
    /// Lets the next compilation run; called by the owner between runs.
    void ClearStopRequest() { stopFault_.store(nullptr); }
    /// Faults with the stop request standing, if any: for work outside the engine that a run
    /// does, such as preparing its text.
    void StopIfRequested() const {
        if (const char* stop = stopFault_.load(std::memory_order_relaxed)) RaiseFault(stop);
    }
    /// Withdraws the request standing, when it is one for FaultText.
    void WithdrawStop(const char* FaultText) {
        stopFault_.compare_exchange_strong(FaultText, nullptr);
    }

private:
    // The refusal and the event are out of line, as tail calls: an assignment that needs neither
    // then needs no frame of its own.
    [[gnu::noinline, gnu::cold]] Extended Refuse(int32_t Index, Extended Value);
    [[gnu::noinline]] Extended Announce(TVariable& Variable);
    void CheckStop();
    void AppendFunction(std::string_view Name, int32_t IsUser, TBuiltinRoutine Routine);
    TNode* NewLeaf(int32_t Kind, size_t Bytes, size_t Alignment = alignof(TNode*));
    TNode* NewConstantAssignment(const std::array<TNode*, 5>& Args);

    // A loop pass that descends nowhere is short, so a few thousand of them pass quickly.
    static constexpr uint32_t StepsPerStopCheck = 4096;
    std::atomic<uintptr_t> stackLimit_ = 0;
    std::atomic<const char*> stopFault_ = nullptr;

    std::unique_ptr<NodeArena> arena_;
    std::unique_ptr<TCallStack> callStack_;
    std::unique_ptr<NameIndex<TFunction>> functionIndex_;
    std::unique_ptr<NameIndex<TVariable>> variableIndex_;
    uint32_t stepsToStopCheck_ = StepsPerStopCheck;
    // The frame of the user call running now; none at the top level. A fault leaves it pointing
    // into the abandoned calls, so every Compile clears it.
    TFrame* frame_ = nullptr;
    uint64_t effects_ = 0;
};

std::string ErrorText(int32_t Code);

/// General number format: Precision significant digits (exact decimal ties away from zero),
/// the fixed form for decimal exponents from -3 to Precision, else the scientific form.
std::string FormatValue(Extended Value, int Precision = 5, std::string_view DecimalSeparator = ".");
