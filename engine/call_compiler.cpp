#include "call_compiler.h"
#include "call_program.h"

#include "builtins.h"
#include "faults.h"
#include "node_arena.h"
#include "node_routines.h"

#include <cstdint>
#include <iterator>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr int MaxDepth = 32;
constexpr int MaxTemporaries = 64;
constexpr size_t MaxInstructions = 4096;
constexpr size_t MaxConstants = 2047;

using builtin::SlotOf;

// The place of a built-in table slot among TALLYWICK_CALL_OPERATORS, or -1: its first four are
// the tried ones, and the comparisons come last.
int OperatorOf(int32_t slot) {
    constexpr std::string_view names[] = {
#define TALLYWICK_NAMES(Name) #Name,
        TALLYWICK_CALL_OPERATORS(TALLYWICK_NAMES)
#undef TALLYWICK_NAMES
    };
    for (int i = 0; i < int(std::size(names)); ++i)
        if (slot >= 0 && slot == SlotOf(names[i])) return i;
    return -1;
}
constexpr int TriedOperators = 4, FirstComparison = 6;

// The comparison that holds exactly where comparison Index (Lt, Le, Gt, Ge, Eq, Ne) does not: no
// value in the engine is a NaN.
int Negated(int index) {
    constexpr int negated[] = {3, 2, 1, 0, 5, 4};
    return negated[index];
}

// The value of a node that is a number, missing or empty.
Extended NumberOf(const TNode* node) {
    return node && node->Kind == nkNumber ? Extended(node->Value) : 0;
}

// A register's or a constant's byte offset.
struct TOperand {
    bool Constant;
    uint16_t Offset;
};

class TCallCompiler {
public:
    TCallCompiler(const TCompiler& c, int32_t function, const TCallProgram* self)
        : c_(c), function_(function), self_(self) {}

    // The careful code, and the trusting code for a body that cannot take effect. Operands and
    // jumps are 16-bit offsets and indices.
    bool Compile() {
        const TNode* body = c_.Functions[function_].Body;
        if (!Return(body, 0)) return false;
        careful_ = std::move(code_);
        if (CannotTakeEffect(body, 0)) {
            code_ = {};
            temporaries_ = 0;
            target_ = 0;
            trusting_ = true;
            if (!Return(body, 0)) return false;
        }
        return careful_.size() <= MaxInstructions && code_.size() <= MaxInstructions &&
               most_ <= MaxTemporaries && constants_.size() <= MaxConstants &&
               variables_.size() <= UINT16_MAX && sites_.size() <= UINT16_MAX;
    }

    // Gives the callees' arguments their registers, after the temporaries, and the calls the
    // size of their caller's activation, after which the callee's begins.
    void Fix() {
        for (std::vector<TInstruction>* code : {&careful_, &code_})
            for (TInstruction& i : *code) {
                if (!IsJump(i.Op) && (i.Dst & CalleeArgumentMark))
                    i.Dst = uint16_t(CalleeArgumentAt(most_, i.Dst & ~CalleeArgumentMark));
                if (i.Op == copCall || i.Op == copCallLazily) i.B = uint16_t(Bytes());
            }
    }

    void Place(NodeArena& arena, TCallProgram& program) {
        program.Bytes = Bytes();
        program.Arguments = c_.ArgumentsRead(function_);
        program.MakesCalls = !sites_.empty();
        program.Code = Thread(arena, careful_);
        program.Trusting = trusting_ ? Thread(arena, code_) : nullptr;
        program.Constants = arena.Copy(constants_);
        program.VariableIndex = arena.Copy(variables_);
        for (size_t i = 0; i < sites_.size(); ++i) {
            const TCallProgram& callee = *sites_[i].Callee;
            sites_[i].Entry = full_[i] && callee.Trusting ? callee.Trusting : callee.Code;
        }
        program.Sites = arena.Copy(sites_);
    }

private:
    const TCompiler& c_;
    const int32_t function_;
    const TCallProgram* const self_;
    std::vector<TInstruction> code_, careful_;
    // Compiling the trusting code, in which parameters are never asked whether their values
    // are kept.
    bool trusting_ = false;
    std::vector<TCell> constants_;
    std::vector<int32_t> variables_;
    std::vector<TCallSite> sites_;
    std::vector<bool> full_; // whether a site gives all its arguments
    int temporaries_ = 0;    // in use now
    int most_ = 0;
    size_t target_ = 0; // the last instruction that a jump goes to

    // The code as the runner reads it.
    static const TCallInstruction* Thread(NodeArena& arena, const std::vector<TInstruction>& code) {
        const void* const* addresses = CallCodeAddresses();
        std::vector<TCallInstruction> threaded;
        for (const TInstruction& i : code)
            threaded.push_back({addresses[i.Op], i.Dst, i.A, i.B, i.Op});
        return arena.Copy(threaded);
    }

    uint32_t Bytes() const { return uint32_t(sizeof(TActivation) + most_ * sizeof(TCell)); }
    int32_t Slot(const TNode* node) const { return StandardBuiltin(c_, node); }
    static bool IsJump(uint8_t op) {
        return (op >= copUnlessLt && op <= copUnlessNeK) ||
               (op >= copUnlessLtKP && op <= copUnlessNeKP) || op == copIfZero ||
               op == copIfNonzero || op == copJump || op == copPeek;
    }
    bool IsUserCall(const TNode* node) const {
        return node->Kind >= FirstCallKind && c_.Functions[node->Kind].IsUser;
    }

    size_t Emit(uint8_t op, uint16_t dst = 0, uint16_t a = 0, uint16_t b = 0) {
        code_.push_back({op, dst, a, b});
        return code_.size() - 1;
    }
    // Whether the last instruction only reads the parameter whose register A is (Read) for this
    // one, or asks whether its value is kept (Peek): the two then make one instruction.
    bool JustRead(uint8_t read, TOperand a) const {
        return !a.Constant && code_.size() > target_ && code_.back().Op == read &&
               code_.back().A * sizeof(TCell) == a.Offset;
    }
    // Op with its operands, or its form Fused where A's parameter was read just before.
    size_t EmitUsing(uint8_t op, uint8_t fused, TOperand dst, TOperand a, TOperand b = {}) {
        if (!JustRead(copParameter, a)) return Emit(op, dst.Offset, a.Offset, b.Offset);
        code_.back() = {fused, dst.Offset, a.Offset, b.Offset};
        return code_.size() - 1;
    }
    void Patch(const std::vector<size_t>& jumps) {
        for (size_t jump : jumps) code_[jump].Dst = uint16_t(code_.size() - jump);
        if (!jumps.empty()) target_ = code_.size();
    }

    static TOperand Register(int reg) { return {false, OffsetOf(reg)}; }
    // The register of a callee's argument, numbered when the temporaries are counted (Fix).
    static constexpr uint16_t CalleeArgumentMark = 0x8000;
    static TOperand CalleeArgument(int32_t index) {
        return {false, uint16_t(CalleeArgumentMark | index)};
    }
    TOperand Temporary() {
        const int reg = FirstTemporary + temporaries_++;
        if (temporaries_ > most_) most_ = temporaries_;
        return Register(reg);
    }
    TOperand Constant(Extended value) {
        int64_t whole;
        constants_.push_back(ToWhole(value, whole) ? TCell{whole, true, value}
                                                   : TCell{0, false, value});
        return {true, OffsetOf(int(constants_.size() - 1))};
    }
    TOperand InRegister(TOperand operand) {
        if (!operand.Constant) return operand;
        const TOperand reg = Temporary();
        Emit(copConstant, reg.Offset, operand.Offset);
        return reg;
    }
    uint16_t VariableEntry(int32_t index) {
        variables_.push_back(index);
        return uint16_t(variables_.size() - 1);
    }

    // Whether evaluating Node leaves the register of the parameter that Read reads as it found
    // it: Node reads that parameter nowhere and calls no user function, whose arguments could
    // read it anew. Where it does not, the parameter's value is copied before Node runs.
    bool Leaves(const TNode* node, const TNode* read, int depth) const {
        if (!node || !read || read->Kind != nkParameter) return true;
        if (depth > MaxDepth) return false;
        if (node->Kind == nkParameter) return node->Index != read->Index;
        if (node->Kind < FirstCallKind) return true;
        if (IsUserCall(node) || IsNumberAssignment(node)) return false;
        for (int32_t i = 0; i < c_.ArgumentsRead(node->Kind); ++i)
            if (!Leaves(node->Args[i], read, depth + 1)) return false;
        return true;
    }

    // Whether evaluating the node can take no effect (see TCallProgram::Trusting), arguments read
    // when asked included: the operators but division, If, and calls of such functions, this
    // one among them.
    bool CannotTakeEffect(const TNode* node, int depth) const {
        if (!node) return true;
        if (depth > MaxDepth || node->Kind == nkString) return false;
        if (node->Kind < FirstCallKind) return true;
        if (IsNumberAssignment(node)) return false;
        if (IsUserCall(node)) {
            const TCallProgram* callee = c_.Functions[node->Kind].Program;
            if (node->Kind != function_ && !(callee && callee->Trusting)) return false;
        } else {
            const int32_t slot = Slot(node), op = OperatorOf(slot);
            const bool computes = (op >= 0 && slot != SlotOf("Div")) || slot == SlotOf("If") ||
                                  slot == SlotOf("Neg") || slot == SlotOf("Not") ||
                                  slot == SlotOf("And") || slot == SlotOf("Or");
            if (!computes) return false;
        }
        for (int32_t i = 0; i < c_.ArgumentsRead(node->Kind); ++i)
            if (!CannotTakeEffect(node->Args[i], depth + 1)) return false;
        return true;
    }

    // The operand that holds the node's value, with the instructions that compute it. Keep asks
    // for a parameter's value in a register of its own.
    bool Value(const TNode* node, TOperand& out, int depth, bool keep = false) {
        if (depth > MaxDepth) return false;
        if (!node || node->Kind == nkNone) return out = Constant(0), true;
        switch (node->Kind) {
        case nkNumber: return out = Constant(node->Value), true;
        case nkVariable:
            out = Temporary();
            Emit(copVariable, out.Offset, VariableEntry(node->Index));
            return true;
        case nkParameter:
            out = Register(node->Index);
            if (trusting_) return true;
            Emit(copParameter, 0, uint16_t(node->Index));
            if (keep) {
                const TOperand copy = Temporary();
                EmitUsing(copCopy, copCopyP, copy, out);
                out = copy;
            }
            return true;
        case nkString: return false;
        }
        if (IsUserCall(node)) return Call(*node, out, depth);
        const int32_t slot = Slot(node);
        if (slot == SlotOf("If")) return Choice(*node, out, depth);
        if (slot == SlotOf("Not") || slot == SlotOf("And") || slot == SlotOf("Or"))
            return Truth(*node, out, depth);
        const int mark = temporaries_;
        if (slot == SlotOf("Neg")) {
            TOperand a;
            if (!Value(node->Args[0], a, depth + 1)) return false;
            a = InRegister(a);
            temporaries_ = mark;
            out = Temporary();
            Emit(copNeg, out.Offset, a.Offset);
            return true;
        }
        const int op = OperatorOf(slot);
        TOperand a, b;
        if (op < 0 || !Operands(*node, a, b, depth)) return false;
        temporaries_ = mark;
        out = Temporary();
        if (b.Constant)
            EmitUsing(uint8_t(copComputeAddK + 2 * op), uint8_t(copComputeAddKP + op), out, a, b);
        else
            Emit(uint8_t(copComputeAdd + 2 * op), out.Offset, a.Offset, b.Offset);
        return true;
    }

    // The two operands of an operator, A in a register.
    bool Operands(const TNode& node, TOperand& a, TOperand& b, int depth) {
        if (!Value(node.Args[0], a, depth + 1, !Leaves(node.Args[1], node.Args[0], depth)) ||
            !Value(node.Args[1], b, depth + 1))
            return false;
        a = InRegister(a);
        return true;
    }

    // The node's value into register Dst.
    bool Into(const TNode* node, TOperand dst, int depth) {
        const int mark = temporaries_;
        TOperand value;
        if (!Value(node, value, depth)) return false;
        if (value.Constant)
            Emit(copConstant, dst.Offset, value.Offset);
        else if (value.Offset != dst.Offset)
            EmitUsing(copCopy, copCopyP, dst, value);
        temporaries_ = mark;
        return true;
    }

    // If as a value: the chosen branch's value in a register of its own.
    bool Choice(const TNode& node, TOperand& out, int depth) {
        out = Temporary();
        std::vector<size_t> otherwise;
        if (!Branch(node.Args[0], false, otherwise, depth + 1) ||
            !Into(node.Args[1], out, depth + 1))
            return false;
        const size_t end = Emit(copJump);
        Patch(otherwise);
        if (!Into(node.Args[2], out, depth + 1)) return false;
        Patch({end});
        return true;
    }

    // A logical operator as a value: 1 or 0.
    bool Truth(const TNode& node, TOperand& out, int depth) {
        out = Temporary();
        std::vector<size_t> otherwise;
        if (!Branch(&node, false, otherwise, depth)) return false;
        Emit(copConstant, out.Offset, Constant(1).Offset);
        const size_t end = Emit(copJump);
        Patch(otherwise);
        Emit(copConstant, out.Offset, Constant(0).Offset);
        Patch({end});
        return true;
    }

    // Jumps, to be patched, taken where the node's truth is When, as TCompiler::Holds tests it:
    // the logical operators with their short cuts, comparisons by one instruction each.
    bool Branch(const TNode* node, bool when, std::vector<size_t>& jumps, int depth) {
        if (depth > MaxDepth) return false;
        if (!node) {
            if (!when) jumps.push_back(Emit(copJump));
            return true;
        }
        const int32_t slot = Slot(node);
        if (slot == SlotOf("Not")) return Branch(node->Args[0], !when, jumps, depth + 1);
        if (slot == SlotOf("And") || slot == SlotOf("Or")) {
            // The truth that the first operand decides alone.
            const bool decisive = slot == SlotOf("Or");
            if (when == decisive)
                return Branch(node->Args[0], when, jumps, depth + 1) &&
                       Branch(node->Args[1], when, jumps, depth + 1);
            std::vector<size_t> decided;
            if (!Branch(node->Args[0], decisive, decided, depth + 1) ||
                !Branch(node->Args[1], when, jumps, depth + 1))
                return false;
            Patch(decided);
            return true;
        }
        const int mark = temporaries_;
        const int op = OperatorOf(slot);
        if (op >= FirstComparison) {
            TOperand a, b;
            if (!Operands(*node, a, b, depth)) return false;
            const int comparison = when ? Negated(op - FirstComparison) : op - FirstComparison;
            jumps.push_back(
                b.Constant ? EmitUsing(uint8_t(copUnlessLtK + 2 * comparison),
                                       uint8_t(copUnlessLtKP + comparison), {}, a, b)
                           : Emit(uint8_t(copUnlessLt + 2 * comparison), 0, a.Offset, b.Offset));
            temporaries_ = mark;
            return true;
        }
        TOperand value;
        if (!Value(node, value, depth)) return false;
        value = InRegister(value);
        jumps.push_back(Emit(when ? copIfNonzero : copIfZero, 0, value.Offset));
        temporaries_ = mark;
        return true;
    }

    // The body's value, or a branch's of an If that is the body's: given back at once.
    bool Return(const TNode* node, int depth) {
        if (depth > MaxDepth) return false;
        if (node && Slot(node) == SlotOf("If")) {
            std::vector<size_t> otherwise;
            if (!Branch(node->Args[0], false, otherwise, depth + 1) ||
                !Return(node->Args[1], depth + 1))
                return false;
            Patch(otherwise);
            return Return(node->Args[2], depth + 1);
        }
        const int mark = temporaries_;
        TOperand value;
        if (!Value(node, value, depth)) return false;
        EmitUsing(copReturn, copReturnP, {}, InRegister(value));
        temporaries_ = mark;
        return true;
    }

    // A call of a function with a program, itself included. Arguments that can be computed
    // without effect are, before the call, into the callee's registers: a parameter among them
    // only when its value is kept (else the call reads every argument when asked), arithmetic
    // only where it raises nothing.
    bool Call(const TNode& node, TOperand& out, int depth) {
        const TCallProgram* callee =
            node.Kind == function_ ? self_ : c_.Functions[node.Kind].Program;
        if (!callee) return false;
        TCallSite site{callee, node.Args, 0, nullptr};
        const int mark = temporaries_;
        std::vector<size_t> peeks;
        for (int32_t i = 0; i < c_.ArgumentsRead(node.Kind); ++i) {
            const size_t instructions = code_.size(), peeked = peeks.size();
            if (!Given(node.Args[i], CalleeArgument(i), peeks, depth + 1)) {
                code_.resize(instructions);
                peeks.resize(peeked);
                temporaries_ = mark;
                continue;
            }
            site.Given |= 1u << i;
        }
        temporaries_ = mark;
        out = Temporary();
        const auto index = uint16_t(sites_.size());
        sites_.push_back(site);
        full_.push_back(site.Given == (1u << c_.ArgumentsRead(node.Kind)) - 1);
        if (site.Given || full_.back()) Emit(copCall, out.Offset, index);
        const size_t lazily = Emit(copCallLazily, out.Offset, index);
        for (size_t peek : peeks) code_[peek].Dst = uint16_t(lazily - peek);
        return true;
    }

    // An argument computed before its call into register Dst; false for one that a read could
    // not compute without effect.
    bool Given(const TNode* node, TOperand dst, std::vector<size_t>& peeks, int depth) {
        if (depth > MaxDepth) return false;
        if (!node || node->Kind == nkNone || node->Kind == nkNumber) {
            Emit(copConstant, dst.Offset, Constant(NumberOf(node)).Offset);
            return true;
        }
        if (node->Kind == nkVariable) {
            Emit(copVariable, dst.Offset, VariableEntry(node->Index));
            return true;
        }
        if (node->Kind == nkParameter) {
            TOperand value;
            GivenOperand(node, value, peeks, depth);
            Emit(copCopy, dst.Offset, value.Offset);
            return true;
        }
        if (node->Kind < FirstCallKind || IsUserCall(node)) return false;
        const int32_t slot = Slot(node);
        const int mark = temporaries_;
        TOperand a, b;
        if (slot == SlotOf("Neg")) {
            if (!GivenOperand(node->Args[0], a, peeks, depth + 1)) return false;
            Emit(copNeg, dst.Offset, InRegister(a).Offset);
            temporaries_ = mark;
            return true;
        }
        const int op = OperatorOf(slot);
        if (op < 0 || op == OperatorOf(SlotOf("Pw")) ||
            !GivenOperand(node->Args[0], a, peeks, depth + 1) ||
            !GivenOperand(node->Args[1], b, peeks, depth + 1))
            return false;
        a = InRegister(a);
        if (op < TriedOperators && b.Constant && JustRead(copPeek, a)) {
            peeks.pop_back();
            code_.back() = {uint8_t(copTryAddKP + op), dst.Offset, a.Offset, b.Offset};
        } else {
            const int code = op < TriedOperators ? copTryAdd + 2 * op : copComputeAdd + 2 * op;
            Emit(uint8_t(code + b.Constant), dst.Offset, a.Offset, b.Offset);
        }
        temporaries_ = mark;
        return true;
    }

    // An operand of an argument computed before its call: a parameter's register, a constant, or
    // a temporary.
    bool GivenOperand(const TNode* node, TOperand& out, std::vector<size_t>& peeks, int depth) {
        if (node && node->Kind == nkParameter) {
            if (!trusting_) peeks.push_back(Emit(copPeek, 0, uint16_t(node->Index)));
            out = Register(node->Index);
            return true;
        }
        if (!node || node->Kind == nkNone || node->Kind == nkNumber) {
            out = Constant(NumberOf(node));
            return true;
        }
        out = Temporary();
        return Given(node, out, peeks, depth);
    }
};

// Has the calls in Node's tree of functions with programs run by them: the calls that the tree's
// routines evaluate, as arguments read when asked, then leave the tree at once.
void RouteCalls(const TCompiler& c, TNode* node, int depth) {
    if (!node || node->Kind < FirstCallKind || IsNumberAssignment(node) || depth > MaxDepth) return;
    if (RunsFromTree(c.Functions[node->Kind].Program)) node->Routine = RunCallProgram;
    for (int32_t i = 0; i < c.ArgumentsRead(node->Kind); ++i)
        RouteCalls(c, node->Args[i], depth + 1);
}

} // namespace

void CompileCallProgram(TCompiler& Engine, int32_t Function, NodeArena& Arena) {
    auto* program =
        new (Arena.Allocate(sizeof(TCallProgram), alignof(TCallProgram))) TCallProgram{};
    TCallCompiler compiler(Engine, Function, program);
    if (!compiler.Compile()) return;
    compiler.Fix();
    compiler.Place(Arena, *program);
    Engine.Functions[Function].Program = program;
    RouteCalls(Engine, Engine.Functions[Function].Body, 0);
}
