// The calculation engine: one TCompiler holds the tables, the compiled tree, the error state
// and the events through which results leave it. Standard library only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Extended = long double;

class TCompiler;
struct TNode;

enum TNodeKind : int32_t {
    nkNone = 0,
    nkNumber = 1,
    nkVariable = 2,
    nkString = 3,
    nkParameter = 4,
};

/// A node of the compiled tree. Kind 8 and up is a call of that function-table entry.
struct TNode {
    int32_t Kind = nkNone;
    union {
        Extended Value;
        int32_t Index;
        const char* Text;
        TNode* Args[5];
    };
    TNode() : Args{} {}
};

using TBuiltinRoutine = Extended (*)(TCompiler& Engine, TNode* const* Args);

struct TVariable {
    std::string Name;
    Extended Value = 0;
    int32_t ReadOnly = 0;
};

struct TFunction {
    std::string Name;
    int32_t IsUser = 0;
    std::string ParamNames[5];
    TBuiltinRoutine Routine = nullptr;
    TNode* Body = nullptr;
};

struct TParam {
    std::string Name;
    TNode* Node = nullptr;
};

/// A method reference: an object and a function that receives it, the sender and the event's
/// arguments. Calling an unset event does nothing.
template <class... A> class TEvent {
public:
    using Method = void (*)(void* Object, TCompiler& Sender, A... Args);
    TEvent() = default;
    TEvent(void* object, Method method) : object_(object), method_(method) {}
    explicit operator bool() const { return method_ != nullptr; }
    void operator()(TCompiler& Sender, A... Args) const {
        if (method_) method_(object_, Sender, Args...);
    }

private:
    void* object_ = nullptr;
    Method method_ = nullptr;
};

template <auto M, class C, class... A>
TEvent<A...> BindEventTo(C* object, void (C::*)(TCompiler&, A...)) {
    return TEvent<A...>(object, [](void* o, TCompiler& sender, A... args) {
        (static_cast<C*>(o)->*M)(sender, args...);
    });
}

/// Binds a member function to an event: `OnOut = BindEvent<&TForm1::COut>(form)`.
template <auto M, class C> auto BindEvent(C* object) {
    return BindEventTo<M>(object, M);
}

using TOutEvent = TEvent<const std::string&>;
using TPointEvent = TEvent<Extended, Extended>;
using TErrorEvent = TEvent<int32_t, int32_t>;
using TVarChangeEvent = TEvent<const std::string&, Extended>;
using TColorEvent = TEvent<uint32_t>;
using TBreakEvent = TEvent<>;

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

[[noreturn]] void RaiseFault(const char* Text);

class NodeArena;
class NameIndex;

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

    void RegisterBuiltins();
    void Reset();
    void Compile(std::string_view Source);
    /// The value of a node. Numbers and variables are read here; everything else is a call.
    Extended Evaluate(TNode* Node) {
        if (!Node) return 0;
        switch (Node->Kind) {
        case nkNone: return 0;
        case nkNumber: return Node->Value;
        case nkVariable: return Variables[Node->Index].Value;
        default: return EvaluateCall(Node);
        }
    }
    void RaiseError(int32_t Code, int32_t Pos);
    int32_t FindFunction(std::string_view Name) const;
    int32_t FindParam(std::string_view Name) const;
    int32_t FindVariable(std::string_view Name) const;
    int32_t AddBuiltin(std::string_view Name, TBuiltinRoutine Routine);
    int32_t AddUserFunction(std::string_view Name, TNode* Body);
    int32_t AddVariable(std::string_view Name, Extended Value);
    static char CharAt(std::string_view Text, int32_t Pos) {
        return Pos >= 1 && Pos <= int32_t(Text.size()) ? Text[Pos - 1] : '\0';
    }
    Extended CallUser(int32_t FunctionIndex, TNode* const* Args);
    Extended Assign(TNode* Target, Extended Value);

    /// A new node of this compilation's tree; all of them are released together when the next
    /// non-empty text is compiled.
    TNode* NewNode(int32_t Kind);
    const char* StoreText(std::string_view Text);

    /// Bound on the evaluation of a compiled text, counted from the end of its Compile; an
    /// evaluation that runs longer ends with FaultTimeLimit.
    void SetTimeLimit(std::chrono::milliseconds Limit) { timeLimit_ = Limit; }
    std::chrono::milliseconds TimeLimit() const { return timeLimit_; }

    /// The decimal separator of program output (the user's locale's).
    std::string DecimalSeparator = ".";

    /// Counts one pass of a loop or one call of a user function, the steps that can repeat
    /// without end; every few thousand of them the time limit is checked.
    void CountStep() {
        if (--stepsToClockCheck_ == 0) CheckTime();
    }

    /// Faults with "Stack overflow" when the native stack is nearly used up; called on every
    /// descent of the parser and the evaluator. The limit is that of the thread that compiled.
    void GuardStack() const {
        if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < stackLimit_)
            RaiseFault(FaultStackOverflow);
    }

private:
    Extended EvaluateCall(TNode* Node);
    TNode* ResolveParameter(TNode* Node) const;
    void CheckTime();
    void StartClock();
    void AppendFunction(std::string_view Name, int32_t IsUser, TBuiltinRoutine Routine);

    // The routine of each function index, null for user functions: the evaluator's dispatch.
    std::vector<TBuiltinRoutine> routines_;
    uintptr_t stackLimit_ = 0;

    std::unique_ptr<NodeArena> arena_;
    std::unique_ptr<NameIndex> functionIndex_;
    std::unique_ptr<NameIndex> variableIndex_;
    std::chrono::milliseconds timeLimit_{5000};
    std::chrono::steady_clock::time_point deadline_{};
    uint32_t stepsToClockCheck_ = 0;
};

std::string ErrorText(int32_t Code);
inline bool IsTrue(Extended Value) {
    return Value != 0;
}
inline Extended BoolValue(bool Flag) {
    return Flag ? 1 : 0;
}

/// General number format: Precision significant digits (exact decimal ties away from zero),
/// the fixed form for decimal exponents from -3 to Precision, else the scientific form.
std::string FormatValue(Extended Value, int Precision = 5, std::string_view DecimalSeparator = ".");
