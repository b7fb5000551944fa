#include "call_program.h"

#include "deep_stack.h"

#include <cmath>
#include <new>

void TCallStack::Reserve() {
    if (bytes_) return;
    bytes_ = std::make_unique_for_overwrite<unsigned char[]>(EngineStackBytes);
    Top = bytes_.get();
    End = Top + EngineStackBytes;
}

namespace {

// Registers are addressed from the first argument's, which the runner holds rather than its
// activation: an operand's address is then one addition.
[[gnu::always_inline]] inline TCell& At(unsigned char* registers, uint16_t offset) {
    return *reinterpret_cast<TCell*>(registers + offset);
}
[[gnu::always_inline]] inline unsigned char* RegistersOf(TActivation* activation) {
    return reinterpret_cast<unsigned char*>(activation->Frame.Values);
}
[[gnu::always_inline]] inline TActivation* ActivationOf(unsigned char* registers) {
    return reinterpret_cast<TActivation*>(registers - offsetof(TActivation, Frame.Values));
}

// A whole number's cell was written as its integer and its flag, which a load of the whole cell
// would wait for: only what a cell holds is copied, field by field.
[[gnu::always_inline]] inline void Copy(TCell& dst, const TCell& src) {
    dst.Whole = src.Whole;
    dst.IsWhole = src.IsWhole;
    if (!src.IsWhole) dst.Value = src.Value;
}

bool IsNonzero(const TCell& cell) {
    return cell.IsWhole ? cell.Whole != 0 : cell.Value != 0;
}

// Reads the argument as the tree's routines do, its value kept unless the read had an effect, into
// its register: as a whole number where it is one. The read may run calls in registers of its
// own, above the activation.
[[gnu::noinline]] void ReadIntoRegister(TCompiler& c, TActivation* activation, int32_t index) {
    c.CallStack().Top = reinterpret_cast<unsigned char*>(activation) + activation->Program->Bytes;
    const Extended value = c.ReadArgument(activation->Frame, index);
    TCell& cell = activation->Frame.Values[index];
    int64_t whole;
    if (ToWhole(value, whole))
        cell = {whole, true, value};
    else
        cell = {0, false, value};
}

// Gives the call from the tree's routines the arguments that are numbers, variables, missing or
// parameters of the running call whose values are kept, as a call in registers gives those it
// computes: what reading them would give, kept for as long as nothing takes effect.
uint32_t GiveFromTree(const TCompiler& c, TActivation& activation) {
    uint32_t given = 0;
    const TFrame* running = c.RunningFrame();
    for (int32_t i = 0; i < activation.Program->Arguments; ++i) {
        const TNode* argument = activation.Frame.Args[i];
        TCell& cell = activation.Frame.Values[i];
        if (!argument || argument->Kind == nkNone) {
            cell = {0, true, 0};
        } else if (argument->Kind == nkNumber) {
            const Extended value = argument->Value;
            const bool whole = Extended(argument->WholeValue) == value && !std::signbit(value);
            cell = {argument->WholeValue, whole, value};
        } else if (argument->Kind == nkVariable) {
            const TVariable& v = c.Variables[argument->Index];
            cell = {v.WholeValue, v.IsWhole, v.Value};
        } else if (argument->Kind == nkParameter && running && c.Keeps(*running, argument->Index)) {
            cell = running->Values[argument->Index];
        } else {
            continue;
        }
        given |= 1u << i;
    }
    return given;
}

// Starts the activation of a call at At, above its caller's, or at the bottom for a call from the
// tree, with room after it for the arguments of its own calls, which are computed before them. The
// step is counted last, so that nothing but the activation waits across it.
[[gnu::always_inline]] inline TActivation* Push(TCompiler& c, const unsigned char* end,
                                                unsigned char* at, const TCallSite& site,
                                                TFrame* caller, uint32_t given,
                                                const TCallInstruction* returnTo) {
    const TCallProgram* callee = site.Callee;
    if (at + callee->Bytes + sizeof(TActivation) > end) [[unlikely]]
        c.RaiseStackFault();
    auto* activation = reinterpret_cast<TActivation*>(at);
    activation->Program = callee;
    activation->ReturnTo = returnTo;
    activation->Frame.Args = site.Args;
    activation->Frame.Caller = caller;
    activation->Frame.Known = given;
    activation->Frame.KnownAt = c.EffectCount();
    c.CountStep();
    return activation;
}

// Runs a call from the tree's routines, and every call it makes in registers, each instruction
// jumping straight to the next one's code; a call or a return only changes the activation.
// Without an engine, gives the addresses of the operations' code instead, which only this routine
// can take.
const void* const* Run(TCompiler* engine, const TCallSite* entry, TCell* result) {
    static const void* const code[copCodeCount] = {
#define TALLYWICK_LABELS(Name) &&compute##Name, &&compute##Name##K,
        TALLYWICK_CALL_OPERATORS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
#define TALLYWICK_LABELS(Name) &&try##Name, &&try##Name##K,
                TALLYWICK_TRIED_OPERATORS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
#define TALLYWICK_LABELS(Name) &&unless##Name, &&unless##Name##K,
                    TALLYWICK_CALL_COMPARISONS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
#define TALLYWICK_LABELS(Name) &&compute##Name##KP,
                        TALLYWICK_CALL_OPERATORS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
#define TALLYWICK_LABELS(Name) &&unless##Name##KP,
                            TALLYWICK_CALL_COMPARISONS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
#define TALLYWICK_LABELS(Name) &&try##Name##KP,
                                TALLYWICK_TRIED_OPERATORS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
            && copyP,
        &&giveBackP,
        &&ifZero,
        &&ifNonzero,
        &&jump,
        &&negate,
        &&constant,
        &&copy,
        &&variable,
        &&parameter,
        &&peek,
        &&call,
        &&callLazily,
        &&giveBack,
    };
    if (!engine) return code;
    TCompiler& c = *engine;
    TCallStack& stack = c.CallStack();
    unsigned char* const bottom = stack.Top;
    // However the run ends, the activations above the bottom are given up.
    struct TRestore {
        TCallStack& Stack;
        unsigned char* const Bottom;
        ~TRestore() { Stack.Top = Bottom; }
    } restore{stack, bottom};
    unsigned char* const end = stack.End;
    TActivation* const first = Push(c, end, bottom, *entry, c.RunningFrame(), 0, nullptr);
    first->Frame.Known = GiveFromTree(c, *first);
    unsigned char* registers = RegistersOf(first);
    const TCallInstruction* pc =
        first->Frame.Known == (1u << first->Program->Arguments) - 1 && first->Program->Trusting
            ? first->Program->Trusting
            : first->Program->Code;
    const unsigned char* constants =
        reinterpret_cast<const unsigned char*>(first->Program->Constants);
#define TALLYWICK_NEXT goto*(++pc)->Code
#define TALLYWICK_JUMP                                                                             \
    pc += pc->Dst;                                                                                 \
    goto * pc->Code
#define TALLYWICK_R(Field) At(registers, pc->Field)
// Reads the parameter whose register A is, unless its value is kept; or, for an argument computed
// before a call, goes on with the call's lazy form.
#define TALLYWICK_READ_A                                                                           \
    if (!c.Keeps(ActivationOf(registers)->Frame, pc->A / sizeof(TCell))) [[unlikely]]              \
        ReadIntoRegister(c, ActivationOf(registers), pc->A / sizeof(TCell));
#define TALLYWICK_PEEK_A                                                                           \
    if (!c.Keeps(ActivationOf(registers)->Frame, pc->A / sizeof(TCell))) [[unlikely]]              \
        goto failed;
#define TALLYWICK_K(Field) (*reinterpret_cast<const TCell*>(constants + pc->Field))
    goto * pc->Code;
#define TALLYWICK_COMPUTING(Name)                                                                  \
    compute##Name : Compute<operation::Name>(c, TALLYWICK_R(Dst), TALLYWICK_R(A), TALLYWICK_R(B)); \
    TALLYWICK_NEXT;                                                                                \
    compute##Name##K                                                                               \
        : Compute<operation::Name>(c, TALLYWICK_R(Dst), TALLYWICK_R(A), TALLYWICK_K(B));           \
    TALLYWICK_NEXT;
    TALLYWICK_CALL_OPERATORS(TALLYWICK_COMPUTING)
#undef TALLYWICK_COMPUTING
    // A try that fails goes on with the call's form that reads its arguments when asked: the next
    // call is the one whose argument it computes.
#define TALLYWICK_TRYING(Name)                                                                     \
    try##Name : if (!Try<operation::Name>(TALLYWICK_R(Dst), TALLYWICK_R(A), TALLYWICK_R(B)))       \
                    [[unlikely]] goto failed;                                                      \
    TALLYWICK_NEXT;                                                                                \
    try##Name##K : if (!Try<operation::Name>(TALLYWICK_R(Dst), TALLYWICK_R(A), TALLYWICK_K(B)))    \
                       [[unlikely]] goto failed;                                                   \
    TALLYWICK_NEXT;
    TALLYWICK_TRIED_OPERATORS(TALLYWICK_TRYING)
#undef TALLYWICK_TRYING
#define TALLYWICK_COMPUTING(Name)                                                                  \
    compute##Name##KP : TALLYWICK_READ_A;                                                          \
    Compute<operation::Name>(c, TALLYWICK_R(Dst), TALLYWICK_R(A), TALLYWICK_K(B));                 \
    TALLYWICK_NEXT;
    TALLYWICK_CALL_OPERATORS(TALLYWICK_COMPUTING)
#undef TALLYWICK_COMPUTING
#define TALLYWICK_TRYING(Name)                                                                     \
    try##Name##KP : TALLYWICK_PEEK_A;                                                              \
    if (!Try<operation::Name>(TALLYWICK_R(Dst), TALLYWICK_R(A), TALLYWICK_K(B))) [[unlikely]]      \
        goto failed;                                                                               \
    TALLYWICK_NEXT;
    TALLYWICK_TRIED_OPERATORS(TALLYWICK_TRYING)
#undef TALLYWICK_TRYING
failed:
    while (pc->Op != copCall) ++pc;
    TALLYWICK_NEXT;
#define TALLYWICK_BRANCHING(Name)                                                                  \
    unless##Name : if (!Compare<operation::Name>(c, TALLYWICK_R(A), TALLYWICK_R(B))) {             \
        TALLYWICK_JUMP;                                                                            \
    }                                                                                              \
    TALLYWICK_NEXT;                                                                                \
    unless##Name##K : if (!Compare<operation::Name>(c, TALLYWICK_R(A), TALLYWICK_K(B))) {          \
        TALLYWICK_JUMP;                                                                            \
    }                                                                                              \
    TALLYWICK_NEXT;
    TALLYWICK_CALL_COMPARISONS(TALLYWICK_BRANCHING)
#undef TALLYWICK_BRANCHING
#define TALLYWICK_BRANCHING(Name)                                                                  \
    unless##Name##KP : TALLYWICK_READ_A;                                                           \
    if (!Compare<operation::Name>(c, TALLYWICK_R(A), TALLYWICK_K(B))) {                            \
        TALLYWICK_JUMP;                                                                            \
    }                                                                                              \
    TALLYWICK_NEXT;
    TALLYWICK_CALL_COMPARISONS(TALLYWICK_BRANCHING)
#undef TALLYWICK_BRANCHING
ifZero:
    if (!IsNonzero(TALLYWICK_R(A))) {
        TALLYWICK_JUMP;
    }
    TALLYWICK_NEXT;
ifNonzero:
    if (IsNonzero(TALLYWICK_R(A))) {
        TALLYWICK_JUMP;
    }
    TALLYWICK_NEXT;
jump:
    TALLYWICK_JUMP;
negate:
    Negate(TALLYWICK_R(Dst), TALLYWICK_R(A));
    TALLYWICK_NEXT;
constant:
    Copy(TALLYWICK_R(Dst), TALLYWICK_K(A));
    TALLYWICK_NEXT;
copyP:
    TALLYWICK_READ_A;
copy:
    Copy(TALLYWICK_R(Dst), TALLYWICK_R(A));
    TALLYWICK_NEXT;
variable : {
    const TVariable& v = c.Variables[ActivationOf(registers)->Program->VariableIndex[pc->A]];
    TALLYWICK_R(Dst) = {v.WholeValue, v.IsWhole, v.Value};
    TALLYWICK_NEXT;
}
parameter:
    if (!c.Keeps(ActivationOf(registers)->Frame, pc->A)) [[unlikely]]
        ReadIntoRegister(c, ActivationOf(registers), pc->A);
    TALLYWICK_NEXT;
peek:
    if (!c.Keeps(ActivationOf(registers)->Frame, pc->A)) [[unlikely]] {
        TALLYWICK_JUMP;
    }
    TALLYWICK_NEXT;
call : {
    TActivation* const caller = ActivationOf(registers);
    const TCallSite& site = caller->Program->Sites[pc->A];
    registers = RegistersOf(Push(c, end, reinterpret_cast<unsigned char*>(caller) + pc->B, site,
                                 &caller->Frame, site.Given, pc + 2));
    pc = site.Entry;
    goto enter;
}
callLazily : {
    TActivation* const caller = ActivationOf(registers);
    TActivation* const callee = Push(c, end, reinterpret_cast<unsigned char*>(caller) + pc->B,
                                     caller->Program->Sites[pc->A], &caller->Frame, 0, pc + 1);
    registers = RegistersOf(callee);
    pc = callee->Program->Code;
}
enter:
    constants = reinterpret_cast<const unsigned char*>(ActivationOf(registers)->Program->Constants);
    goto * pc->Code;
    // The value goes to the register that the call's lazy form, before the return's target, names.
giveBackP:
    TALLYWICK_READ_A;
giveBack : {
    TActivation* const callee = ActivationOf(registers);
    if (!callee->ReturnTo) {
        Copy(*result, TALLYWICK_R(A));
        return nullptr;
    }
    TActivation* const caller = TActivation::Of(callee->Frame.Caller);
    registers = RegistersOf(caller);
    Copy(At(registers, callee->ReturnTo[-1].Dst), At(RegistersOf(callee), pc->A));
    pc = callee->ReturnTo;
    constants = reinterpret_cast<const unsigned char*>(caller->Program->Constants);
    goto * pc->Code;
}
#undef TALLYWICK_NEXT
#undef TALLYWICK_JUMP
#undef TALLYWICK_R
#undef TALLYWICK_K
#undef TALLYWICK_READ_A
#undef TALLYWICK_PEEK_A
}

} // namespace

const void* const* CallCodeAddresses() {
    return Run(nullptr, nullptr, nullptr);
}

Extended RunCallProgram(TCompiler& c, TNode* node) {
    c.GuardStack();
    c.CallStack().Reserve();
    const TCallSite entry{c.Functions[node->Kind].Program, node->Args, 0, nullptr};
    TCell result;
    Run(&c, &entry, &result);
    return result.Read();
}
