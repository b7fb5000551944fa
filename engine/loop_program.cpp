/*
 * Runs a compiled loop on a local array of register cells. RunLoopProgram hands a loop with a
 * read-only target to its tree routine and otherwise picks the announcing or silent form of Run.
 * Run loads the registers, lets Execute step through the instructions and reads the result before
 * the registers' destructor stores the assigned variables. One truth flag carries each separate
 * test to the instructions after it.
 */
#include "loop_program.h"

#include "register_operations.h"

namespace {

// A whole cell is stored from its integer alone, without consulting cell.Value. Otherwise
// WholeValue keeps its earlier number, and the cleared IsWhole marks it as out of date.
void Store(const TCell& cell, TVariable& variable) {
    if (cell.IsWhole) {
        StoreWhole(cell.Whole, variable.Value);
        variable.WholeValue = cell.Whole;
    } else {
        variable.Value = cell.Value;
    }
    variable.IsWhole = cell.IsWhole;
}

// The registers of one run of a program, written back to the variables they stand for however
// the run ends. Announcing, every assignment is announced as it is made, with what
// TCompiler::AssignVariable does beside storing; otherwise that is done once, when the registers
// are written back: nothing in the loop reads the loop guard's flag or the count of effects.
template <bool Announcing> class TRegisters {
public:
    TRegisters(TCompiler& c, const TLoopProgram& p) : c_(c), p_(p) {
        for (int32_t i = 0; i < p.Variables; ++i) {
            const TVariable& variable = c.Variables[p.VariableIndex[i]];
            cells_[i] = {variable.WholeValue, variable.IsWhole, variable.Value};
        }
        for (int32_t i = p.Variables; i < p.Registers; ++i)
            cells_[i] = p.Constants[i - p.Variables];
    }
    ~TRegisters() {
        for (int32_t i = 0; i < p_.Assigned; ++i)
            Store(cells_[i], c_.Variables[p_.VariableIndex[i]]);
        // If no pass began, the flag stays false as the enter instruction left it, and no effect
        // is counted.
        if (!Announcing && passed_) {
            c_.AssignFlag = true;
            c_.NoteEffect();
        }
    }
    TRegisters(const TRegisters&) = delete;
    TRegisters& operator=(const TRegisters&) = delete;

    // Operands are byte offsets, so no scaling is needed here: register 3 lies at 3 *
    // sizeof(TCell).
    [[gnu::always_inline]] TCell& At(uint16_t offset) {
        return *reinterpret_cast<TCell*>(base_ + offset);
    }

    void StartPasses() { passed_ = true; }

    // The offset must be that of an assigned variable, since its register number indexes
    // VariableIndex. The store comes before the handler, which thus finds the new value in
    // Variables.
    void Assigned(uint16_t offset) {
        if constexpr (Announcing) {
            c_.AssignFlag = true;
            c_.NoteEffect();
            TVariable& variable = c_.Variables[p_.VariableIndex[offset / sizeof(TCell)]];
            Store(At(offset), variable);
            c_.OnVarChange(c_, variable.Name, variable.Value);
        }
    }

private:
    TCompiler& c_;
    const TLoopProgram& p_;
    bool passed_ = false;
    TCell cells_[MaxRegisters];
    unsigned char* const base_ = reinterpret_cast<unsigned char*>(cells_);
};

// Runs the program, each instruction jumping straight to the next one's code; whether it ran a
// pass.
template <bool Announcing>
bool Execute(TCompiler& c, const TLoopProgram& p, TRegisters<Announcing>& r) {
    // The order must match TOpCode, because the opcode itself is the index. Here && takes a
    // label's address.
    static const void* const code[opCodeCount] = {
#define TALLYWICK_LABELS(Name) &&compute##Name, &&assign##Name,
        TALLYWICK_OPERATORS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
            && negate,
        &&assignNegate,
        &&copy,
        &&assignCopy,
#define TALLYWICK_LABELS(Name) &&test##Name, &&passIf##Name,
        TALLYWICK_COMPARISONS(TALLYWICK_LABELS)
#undef TALLYWICK_LABELS
            && testValue,
        &&fail,
        &&negateTruth,
        &&jumpIfFalse,
        &&jumpIfTrue,
        &&step,
        &&enter,
        &&pass,
    };
    const TInstruction* const start = p.Code;
    const TInstruction* pc = start;
    bool truth = false;
#define TALLYWICK_NEXT goto* code[(++pc)->Op]
// Dst is an instruction index here, not a byte offset. These are two statements, so a conditional
// use needs braces.
#define TALLYWICK_JUMP                                                                             \
    pc = start + pc->Dst;                                                                          \
    goto* code[pc->Op]
    goto* code[pc->Op];
// Dst and A can be the same cell: x := x + 1 adds straight into x's register.
#define TALLYWICK_COMPUTING(Name)                                                                  \
    compute##Name : Compute<operation::Name>(c, r.At(pc->Dst), r.At(pc->A), r.At(pc->B));          \
    TALLYWICK_NEXT;                                                                                \
    assign##Name : Compute<operation::Name>(c, r.At(pc->Dst), r.At(pc->A), r.At(pc->B));           \
    r.Assigned(pc->Dst);                                                                           \
    TALLYWICK_NEXT;
    TALLYWICK_OPERATORS(TALLYWICK_COMPUTING)
#undef TALLYWICK_COMPUTING
negate:
    Negate(r.At(pc->Dst), r.At(pc->A));
    TALLYWICK_NEXT;
assignNegate:
    Negate(r.At(pc->Dst), r.At(pc->A));
    r.Assigned(pc->Dst);
    TALLYWICK_NEXT;
copy:
    r.At(pc->Dst) = r.At(pc->A);
    TALLYWICK_NEXT;
assignCopy:
    r.At(pc->Dst) = r.At(pc->A);
    r.Assigned(pc->Dst);
    TALLYWICK_NEXT;
#define TALLYWICK_TESTING(Name)                                                                    \
    test##Name : truth = Compare<operation::Name>(c, r.At(pc->A), r.At(pc->B));                    \
    TALLYWICK_NEXT;                                                                                \
    passIf##Name : if (!Compare<operation::Name>(c, r.At(pc->A), r.At(pc->B))) return true;        \
    goto nextPass;
    TALLYWICK_COMPARISONS(TALLYWICK_TESTING)
#undef TALLYWICK_TESTING
testValue:
    truth = IsTrue(r.At(pc->A).Read());
    TALLYWICK_NEXT;
fail:
    truth = false;
    TALLYWICK_NEXT;
negateTruth:
    truth = !truth;
    TALLYWICK_NEXT;
// Jumping leaves truth as it is: in "a & b" with a false, b's test is skipped and false stands for
// the whole.
jumpIfFalse:
    if (!truth) {
        TALLYWICK_JUMP;
    }
    TALLYWICK_NEXT;
jumpIfTrue:
    if (truth) {
        TALLYWICK_JUMP;
    }
    TALLYWICK_NEXT;
step:
    c.CountStep();
    TALLYWICK_NEXT;
// With x = 0, condition x < 3 and body x := x + 1, the code is testLt, enter, assignAdd, passIfLt.
// The last jumps back to assignAdd, so enter runs once, and three passes count three steps.
enter:
    c.AssignFlag = false;
    if (!truth) return false;
    r.StartPasses();
    c.CountStep();
    TALLYWICK_NEXT;
pass:
    if (!truth) return true;
nextPass:
    c.CountStep();
    TALLYWICK_JUMP;
#undef TALLYWICK_NEXT
#undef TALLYWICK_JUMP
}

// A loop that never starts a pass yields 0. The closing test cannot overwrite the result, as the
// compiler gives every temporary its own register.
template <bool Announcing> Extended Run(TCompiler& c, const TLoopProgram& p) {
    TRegisters<Announcing> registers(c, p);
    return Execute(c, p, registers) ? registers.At(p.Result).Read() : 0;
}

} // namespace

Extended RunLoopProgram(TCompiler& c, TNode* node) {
    c.GuardStack();
    const TLoopProgram& p = ProgramOf(*node);
    // Checked on every run, since RdOn can mark a variable after the loop was compiled.
    for (int32_t i = 0; i < p.Assigned; ++i)
        if (c.Variables[p.VariableIndex[i]].ReadOnly) return p.TreeRoutine(c, node);
    // The handler is looked up once, and the chosen form holds for the whole run.
    return c.OnVarChange ? Run<true>(c, p) : Run<false>(c, p);
}
