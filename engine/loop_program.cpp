#include "loop_program.h"

#include "node_arena.h"
#include "node_routines.h"
#include "operations.h"

#include <climits>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace {

// A register: a whole number, kept as an integer (see ToWhole), or an extended value.
struct TCell {
    int64_t Whole;
    bool IsWhole;
    Extended Value;
    Extended Read() const { return IsWhole ? Extended(Whole) : Value; }
};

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

// Operands are byte offsets of registers; a jump's target is the instruction at Dst.
struct TInstruction {
    uint8_t Op;
    uint16_t Dst, A, B;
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

constexpr uint16_t OffsetOf(int reg) {
    return uint16_t(reg * sizeof(TCell));
}

// The forms for extended values, out of line so that the whole forms stay short.
template <class Operation>
[[gnu::noinline]] bool CompareExtended(TCompiler& c, const TCell& a, const TCell& b) {
    return IsTrue(Operation::Apply(c, a.Read(), b.Read()));
}
template <class Operation>
[[gnu::noinline]] void ComputeExtended(TCompiler& c, TCell& dst, const TCell& a, const TCell& b) {
    dst.Value = Operation::Apply(c, a.Read(), b.Read());
    dst.IsWhole = false;
}

template <class Operation>
[[gnu::always_inline]] inline bool Compare(TCompiler& c, const TCell& a, const TCell& b) {
    int64_t truth;
    if (a.IsWhole & b.IsWhole) [[likely]]
        if (Operation::ApplyWhole(a.Whole, b.Whole, truth)) return truth;
    return CompareExtended<Operation>(c, a, b);
}

template <class Operation>
[[gnu::always_inline]] inline void Compute(TCompiler& c, TCell& dst, const TCell& a,
                                           const TCell& b) {
    if constexpr (operation::WithWholeForm<Operation>) {
        int64_t whole;
        if (a.IsWhole & b.IsWhole) [[likely]]
            if (Operation::ApplyWhole(a.Whole, b.Whole, whole)) [[likely]] {
                dst.Whole = whole;
                dst.IsWhole = true;
                return;
            }
    }
    ComputeExtended<Operation>(c, dst, a, b);
}

// Negating a whole 0 gives a negative zero, which no whole number stands for.
void Negate(TCell& dst, const TCell& a) {
    if (a.IsWhole && a.Whole != 0 && a.Whole != INT64_MIN) {
        dst.Whole = -a.Whole;
        dst.IsWhole = true;
        return;
    }
    dst.Value = -a.Read();
    dst.IsWhole = false;
}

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
        if (!Announcing && passed_) {
            c_.AssignFlag = true;
            c_.NoteEffect();
        }
    }
    TRegisters(const TRegisters&) = delete;
    TRegisters& operator=(const TRegisters&) = delete;

    [[gnu::always_inline]] TCell& At(uint16_t offset) {
        return *reinterpret_cast<TCell*>(base_ + offset);
    }

    void StartPasses() { passed_ = true; }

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
#define TALLYWICK_JUMP                                                                             \
    pc = start + pc->Dst;                                                                          \
    goto* code[pc->Op]
    goto* code[pc->Op];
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

const TLoopProgram& ProgramOf(const TNode* loop) {
    return *reinterpret_cast<const TLoopProgram*>(loop->Args[2]);
}

template <bool Announcing> Extended Run(TCompiler& c, const TLoopProgram& p) {
    TRegisters<Announcing> registers(c, p);
    return Execute(c, p, registers) ? registers.At(p.Result).Read() : 0;
}

Extended RunLoopProgram(TCompiler& c, TNode* node) {
    c.GuardStack();
    const TLoopProgram& p = ProgramOf(node);
    for (int32_t i = 0; i < p.Assigned; ++i)
        if (c.Variables[p.VariableIndex[i]].ReadOnly) return p.TreeRoutine(c, node);
    return c.OnVarChange ? Run<true>(c, p) : Run<false>(c, p);
}

// Builds a program from the loop's nodes; any node it has no instruction for makes it fail.
class TLoopCompiler {
public:
    explicit TLoopCompiler(const TCompiler& c) : c_(c) {}

    bool Compile(const TNode& loop) {
        const TNode* condition = loop.Args[0];
        if (!condition) return false;
        std::vector<const TNode*> statements;
        if (!Flatten(loop.Args[1], statements, 0)) return false;
        // The variables first, those assigned before those only read, so that their registers
        // are known before any instruction names one.
        for (const TNode* statement : statements)
            if (IsAssignment(statement)) VariableRegister(TargetOf(statement));
        assigned_ = int32_t(variables_.size());
        // A loop that assigns nothing ends at its guard after one pass: it is left to the tree.
        if (assigned_ == 0 || !Test(condition, 0)) return false;
        bodyStart_ = Emit(opEnter);
        uint16_t result = 0;
        for (const TNode* statement : statements)
            if (!Statement(statement, result)) return false;
        result_ = result;
        if (!Test(condition, 0)) return false;
        // A pass that ends with a comparison ends with its test.
        if (ComputingCode(Slot(condition)) >= opComputeLt)
            ++code_.back().Op;
        else
            Emit(opPass);
        code_.back().Dst = uint16_t(bodyStart_ + 1);
        return Registers() <= MaxRegisters && code_.size() <= MaxInstructions;
    }

    TLoopProgram* Place(NodeArena& arena, TNodeRoutine treeRoutine) const {
        auto* p = new (arena.Allocate(sizeof(TLoopProgram), alignof(TLoopProgram))) TLoopProgram;
        p->TreeRoutine = treeRoutine;
        p->Assigned = assigned_;
        p->Variables = int32_t(variables_.size());
        p->Registers = Registers();
        p->Result = result_;
        p->VariableIndex = Copy(arena, variables_);
        p->Constants = Copy(arena, constants_);
        p->Code = Copy(arena, code_);
        return p;
    }

private:
    const TCompiler& c_;
    std::vector<int32_t> variables_;
    std::vector<TCell> constants_;
    std::vector<TInstruction> code_;
    std::vector<uint16_t> temporaries_;
    int32_t assigned_ = 0;
    int32_t temporaryCount_ = 0;
    size_t bodyStart_ = 0;
    uint16_t result_ = 0;
    bool inlined_ = false;       // compiling the body of a user function
    uint16_t arguments_[5] = {}; // its arguments' registers

    template <class T> static const T* Copy(NodeArena& arena, const std::vector<T>& items) {
        auto* copy = static_cast<T*>(arena.Allocate(sizeof(T) * items.size() + 1, alignof(T)));
        for (size_t i = 0; i < items.size(); ++i) new (copy + i) T(items[i]);
        return copy;
    }

    int32_t Registers() const {
        return int32_t(variables_.size() + constants_.size()) + temporaryCount_;
    }

    int32_t Slot(const TNode* node) const { return StandardBuiltin(c_, node); }
    static constexpr int32_t SlotOf(std::string_view name) {
        return builtin::BuiltinIndex(name) - builtin::FirstBuiltinIndex;
    }

    // An assignment held in one node with its number (TCompiler::NewCall).
    static bool IsNumberAssignment(const TNode* node) {
        return node->Routine == AssignWholeConstant || node->Routine == AssignFractionConstant;
    }
    bool IsAssignment(const TNode* node) const {
        return node && (IsNumberAssignment(node) || (Slot(node) == SlotOf("Mov") && node->Args[0] &&
                                                     node->Args[0]->Kind == nkVariable));
    }
    static int32_t TargetOf(const TNode* assignment) {
        return IsNumberAssignment(assignment) ? assignment->Index : assignment->Args[0]->Index;
    }

    // The statements of a chain of sequences, in the order they run.
    bool Flatten(const TNode* node, std::vector<const TNode*>& statements, int depth) {
        if (depth > MaxDepth || statements.size() > MaxInstructions) return false;
        if (Slot(node) != SlotOf("Seq")) {
            statements.push_back(node);
            return true;
        }
        return Flatten(node->Args[0], statements, depth + 1) &&
               Flatten(node->Args[1], statements, depth + 1);
    }

    size_t Emit(uint8_t op, uint16_t dst = 0, uint16_t a = 0, uint16_t b = 0) {
        code_.push_back({op, dst, a, b});
        return code_.size() - 1;
    }

    uint16_t VariableRegister(int32_t index) {
        for (size_t i = 0; i < variables_.size(); ++i)
            if (variables_[i] == index) return OffsetOf(int(i));
        variables_.push_back(index);
        return OffsetOf(int(variables_.size() - 1));
    }

    // Registers are numbered when the program is placed: variables, constants, temporaries. Until
    // then constants and temporaries carry their own numbers, fixed up by Fix.
    static constexpr uint16_t ConstantMark = 0x4000, TemporaryMark = 0x8000;

    uint16_t Constant(Extended value) {
        TCell cell{0, false, value};
        int64_t whole;
        if (ToWhole(value, whole)) cell = {whole, true, value};
        constants_.push_back(cell);
        return uint16_t(ConstantMark | (constants_.size() - 1));
    }
    uint16_t Temporary() { return uint16_t(TemporaryMark | temporaryCount_++); }

    // The register that holds the node's value, with the instructions that compute it.
    bool Value(const TNode* node, uint16_t& reg, int depth) {
        if (depth > MaxDepth) return false;
        if (!node) return reg = Constant(0), true;
        if (node->Kind == nkNumber) return reg = Constant(node->Value), true;
        if (node->Kind == nkVariable) return reg = VariableRegister(node->Index), true;
        if (node->Kind == nkParameter) {
            if (!inlined_) return false;
            return reg = arguments_[node->Index], true;
        }
        if (node->Kind >= FirstCallKind && c_.Functions[node->Kind].IsUser)
            return Inline(*node, reg, depth);
        const int32_t slot = Slot(node);
        if (slot == SlotOf("Neg")) {
            uint16_t a;
            if (!Value(node->Args[0], a, depth + 1)) return false;
            reg = Temporary();
            Emit(opNeg, reg, a);
            return true;
        }
        const int op = ComputingCode(slot);
        if (op < 0) return false;
        uint16_t a, b;
        if (!Value(node->Args[0], a, depth + 1) || !Value(node->Args[1], b, depth + 1))
            return false;
        reg = Temporary();
        Emit(uint8_t(op), reg, a, b);
        return true;
    }

    // A call of a user function whose body the loop can compute, with numbers and variables for
    // arguments: reading such an argument has no effect, so its register stands for every read.
    // The body, complete when the loop is parsed, is computed in place, after the step that
    // CallUser counts. Calls within it are not: a recursion would never end.
    bool Inline(const TNode& call, uint16_t& reg, int depth) {
        const TFunction& function = c_.Functions[call.Kind];
        if (inlined_ || !function.Body) return false;
        const int32_t arguments = c_.ArgumentsRead(call.Kind);
        for (int32_t i = 0; i < arguments; ++i) {
            const TNode* argument = call.Args[i];
            if (argument && argument->Kind != nkNumber && argument->Kind != nkVariable)
                return false;
            if (!Value(argument, arguments_[i], depth + 1)) return false;
        }
        Emit(opStep);
        inlined_ = true;
        const bool compiled = Value(function.Body, reg, depth + 1);
        inlined_ = false;
        return compiled;
    }

    // The computing code of an operator's built-in table slot; comparisons last.
    static int ComputingCode(int32_t slot) {
        constexpr std::pair<std::string_view, TOpCode> codes[] = {
#define TALLYWICK_CODES(Name) {#Name, opCompute##Name},
            TALLYWICK_OPERATORS(TALLYWICK_CODES)
#undef TALLYWICK_CODES
        };
        for (const auto& [name, code] : codes)
            if (slot >= 0 && slot == SlotOf(name)) return code;
        return -1;
    }

    static bool IsJump(uint8_t op) {
        return op == opJumpIfFalse || op == opJumpIfTrue || op == opPass ||
               (op >= opTestLt && op <= opPassIfNe && (op - opTestLt) % 2 == 1);
    }

    // Instructions that leave the node's truth, as TCompiler::Holds tests it.
    bool Test(const TNode* node, int depth) {
        if (depth > MaxDepth) return false;
        if (!node) return Emit(opFalse), true;
        const int32_t slot = Slot(node);
        if (slot == SlotOf("Not")) {
            if (!Test(node->Args[0], depth + 1)) return false;
            Emit(opNot);
            return true;
        }
        if (slot == SlotOf("And") || slot == SlotOf("Or")) {
            if (!Test(node->Args[0], depth + 1)) return false;
            const size_t jump = Emit(slot == SlotOf("And") ? opJumpIfFalse : opJumpIfTrue);
            if (!Test(node->Args[1], depth + 1)) return false;
            code_[jump].Dst = uint16_t(code_.size());
            return true;
        }
        const int op = ComputingCode(slot);
        if (op >= opComputeLt) {
            uint16_t a, b;
            if (!Value(node->Args[0], a, depth + 1) || !Value(node->Args[1], b, depth + 1))
                return false;
            Emit(uint8_t(opTestLt + (op - opComputeLt)), 0, a, b);
            return true;
        }
        uint16_t reg;
        if (!Value(node, reg, depth)) return false;
        Emit(opTestValue, 0, reg);
        return true;
    }

    // An assignment computes into its variable's register; any other statement is a value.
    bool Statement(const TNode* node, uint16_t& result) {
        if (!IsAssignment(node)) return Value(node, result, 0);
        const uint16_t target = VariableRegister(TargetOf(node));
        uint16_t value;
        const size_t before = code_.size();
        if (node->Routine == AssignWholeConstant)
            value = Constant(Extended(node->Whole));
        else if (node->Routine == AssignFractionConstant)
            value = Constant(node->Value);
        else if (!Value(node->Args[1], value, 1))
            return false;
        if (code_.size() > before && code_.back().Dst == value)
            code_.back().Dst = target; // the last instruction computes the value: into the target
        else
            Emit(opCopy, target, value);
        ++code_.back().Op; // its assigning form
        result = target;
        return true;
    }

public:
    // Gives constants and temporaries their places after the variables.
    void Fix() {
        const auto place = [&](uint16_t& reg) {
            if (reg & TemporaryMark)
                reg = OffsetOf(int(variables_.size() + constants_.size()) + (reg & 0x3FFF));
            else if (reg & ConstantMark)
                reg = OffsetOf(int(variables_.size()) + (reg & 0x3FFF));
        };
        for (TInstruction& i : code_) {
            if (!IsJump(i.Op)) place(i.Dst);
            place(i.A);
            place(i.B);
        }
        place(result_);
    }
};

} // namespace

bool MayCompileLoop(const TCompiler& Engine, int32_t Kind) {
    constexpr int32_t loop = builtin::BuiltinIndex("While");
    return Engine.SpecializeNodes && Kind == loop &&
           Engine.Functions[Kind].Routine == builtin::While;
}

void CompileLoop(const TCompiler& Engine, TNode& Loop, NodeArena& Arena) {
    TLoopCompiler compiler(Engine);
    if (!compiler.Compile(Loop)) return;
    compiler.Fix();
    Loop.Args[2] = reinterpret_cast<TNode*>(compiler.Place(Arena, Loop.Routine));
    Loop.Routine = RunLoopProgram;
}
