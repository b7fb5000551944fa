#include "loop_compiler.h"
#include "loop_program.h"

#include "builtins.h"
#include "faults.h"
#include "node_arena.h"
#include "node_routines.h"

#include <new>
#include <utility>
#include <vector>

namespace {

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

    TLoopProgram* Place(NodeArena& arena, TNodeRoutine treeRoutine) const {
        auto* p = new (arena.Allocate(sizeof(TLoopProgram), alignof(TLoopProgram))) TLoopProgram;
        p->TreeRoutine = treeRoutine;
        p->Assigned = assigned_;
        p->Variables = int32_t(variables_.size());
        p->Registers = Registers();
        p->Result = result_;
        p->VariableIndex = arena.Copy(variables_);
        p->Constants = arena.Copy(constants_);
        p->Code = arena.Copy(code_);
        return p;
    }

private:
    const TCompiler& c_;
    std::vector<int32_t> variables_;
    std::vector<TCell> constants_;
    std::vector<TInstruction> code_;
    int32_t assigned_ = 0;
    int32_t temporaryCount_ = 0;
    size_t bodyStart_ = 0;
    uint16_t result_ = 0;
    bool inlined_ = false;       // compiling the body of a user function
    uint16_t arguments_[5] = {}; // its arguments' registers

    int32_t Registers() const {
        return int32_t(variables_.size() + constants_.size()) + temporaryCount_;
    }

    int32_t Slot(const TNode* node) const { return StandardBuiltin(c_, node); }
    static constexpr auto SlotOf = builtin::SlotOf;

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
    SetProgramOf(Loop, compiler.Place(Arena, Loop.Routine));
    Loop.Routine = RunLoopProgram;
}
