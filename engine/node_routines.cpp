#include "node_routines.h"

#include "operations.h"
#include "while_loop.h"

#include <array>

#include <utility>

namespace {

// The plain routines: each node as its kind describes it.
Extended EvaluateNothing(TCompiler&, TNode*) {
    return 0;
}
Extended EvaluateNumber(TCompiler&, TNode* node) {
    return node->Value;
}
Extended EvaluateVariable(TCompiler& c, TNode* node) {
    return c.Variables[node->Index].Value;
}
Extended EvaluateString(TCompiler& c, TNode* node) {
    c.RaiseError(ecStringAsValue, -1);
    c.Notes.StringUsedAsValue = node->Text;
    return 0;
}
// Reads the argument again at every read, as the language defines it.
Extended EvaluateParameter(TCompiler& c, TNode* node) {
    return c.EvaluateIn(c.ResolveParameter(node));
}
// Spares a read that would give the value of the last one.
Extended ReadKeptParameter(TCompiler& c, TNode* node) {
    return c.ReadParameter(node);
}
Extended EvaluateBuiltinCall(TCompiler& c, TNode* node) {
    c.GuardStack();
    return c.Functions[node->Kind].Routine(c, node->Args);
}
Extended EvaluateUserCall(TCompiler& c, TNode* node) {
    c.GuardStack();
    return c.CallUser(node->Kind, node->Args);
}

// A built-in's routine called directly rather than through the function table.
template <TBuiltinRoutine Routine> Extended EvaluateDirectCall(TCompiler& c, TNode* node) {
    c.GuardStack();
    return Routine(c, node->Args);
}

template <size_t... I>
constexpr std::array<TNodeRoutine, builtin::BuiltinCount> DirectCalls(std::index_sequence<I...>) {
    return {EvaluateDirectCall<builtin::Builtins[I].Routine>...};
}
constexpr auto DirectCallOfBuiltin = DirectCalls(std::make_index_sequence<builtin::BuiltinCount>());

constexpr int32_t SlotOf(std::string_view name) {
    return builtin::BuiltinIndex(name) - builtin::FirstBuiltinIndex;
}
constexpr int32_t MovSlot = SlotOf("Mov");
constexpr int32_t SeqSlot = SlotOf("Seq");
constexpr int32_t WhileSlot = SlotOf("While");

// Operands read in place. Only numbers and variables are: reading them has no effect, so the
// order of evaluation stays that of the plain routines. Whole reads an operand as a whole number
// (see ToWhole) where it is one.
struct NumberOperand {
    static constexpr bool Nested = false, MayBeWhole = false;
    static Extended Read(TCompiler&, TNode* node) { return node->Value; }
};
struct WholeNumberOperand {
    static constexpr bool Nested = false, MayBeWhole = true;
    static Extended Read(TCompiler&, TNode* node) { return node->Value; }
    static bool Whole(TCompiler&, TNode* node, int64_t& whole) {
        whole = node->WholeValue;
        return true;
    }
};
struct VariableOperand {
    static constexpr bool Nested = false, MayBeWhole = true;
    // A whole number is read from its integer: its extended value was just stored in two parts,
    // which the floating-point unit cannot load until both have reached the cache.
    static Extended Read(TCompiler& c, TNode* node) {
        const TVariable& variable = c.Variables[node->Index];
        return variable.IsWhole ? Extended(variable.WholeValue) : variable.Value;
    }
    static bool Whole(TCompiler& c, TNode* node, int64_t& whole) {
        const TVariable& variable = c.Variables[node->Index];
        whole = variable.WholeValue;
        return variable.IsWhole;
    }
};
struct AnyOperand {
    static constexpr bool Nested = true, MayBeWhole = false;
    static Extended Read(TCompiler& c, TNode* node) { return c.Evaluate(node); }
};

enum OperandShape { NumberShape, WholeNumberShape, VariableShape, AnyShape, ShapeCount };

OperandShape ShapeOf(const TNode* node) {
    if (node && node->Kind == nkNumber)
        return Extended(node->WholeValue) == node->Value && !std::signbit(node->Value)
                   ? WholeNumberShape
                   : NumberShape;
    if (node && node->Kind == nkVariable) return VariableShape;
    return AnyShape;
}

// A two-operand operator node whose operands have the shapes L and R.
template <class Operation, class L, class R> struct BinaryOf {
    static constexpr bool Nested = L::Nested || R::Nested;
    static constexpr bool MayBeWhole =
        operation::WithWholeForm<Operation> && L::MayBeWhole && R::MayBeWhole;
    static constexpr bool GivesTruth = operation::GivesTruth<Operation>;
    static Extended Read(TCompiler& c, TNode* node) {
        Extended a = L::Read(c, node->Args[0]);
        Extended b = R::Read(c, node->Args[1]);
        return Operation::Apply(c, a, b);
    }
    static bool Whole(TCompiler& c, TNode* node, int64_t& whole) {
        int64_t a, b;
        return L::Whole(c, node->Args[0], a) && R::Whole(c, node->Args[1], b) &&
               Operation::ApplyWhole(a, b, whole);
    }
};

// A node computed as Source reads it.
template <class Source> struct InPlace {
    static Extended Evaluate(TCompiler& c, TNode* node) {
        if constexpr (Source::Nested) c.GuardStack();
        if constexpr (Source::MayBeWhole) {
            int64_t whole;
            // The truth values load as constants, not through an integer conversion.
            if (Source::Whole(c, node, whole))
                return Source::GivesTruth ? BoolValue(whole != 0) : Extended(whole);
        }
        return Source::Read(c, node);
    }
};

// A condition that Source reads in place, tested without leaving the routine that needs it.
template <class Source> struct TestOf {
    static bool Test(TCompiler& c, TNode* node) {
        if constexpr (Source::MayBeWhole) {
            int64_t whole;
            if (Source::Whole(c, node, whole)) return whole != 0;
        }
        return IsTrue(Source::Read(c, node));
    }
};

// A loop whose condition Source reads in place. A body of two statements is run statement by
// statement, as its sequence would run them.
template <class Source> struct WhileOf {
    static Extended Evaluate(TCompiler& c, TNode* node) {
        c.GuardStack();
        TNode* statement = nullptr;
        TNode* body = node->Args[1];
        if (body && body->Routine == DirectCallOfBuiltin[SeqSlot]) {
            statement = body->Args[0];
            body = body->Args[1];
        }
        return RunWhile<TestOf<Source>>(c, node->Args[0], statement, body);
    }
};

// An assignment to a plain variable of a value that Source reads from the second argument.
template <class Source> struct AssignmentOf {
    static Extended Evaluate(TCompiler& c, TNode* node) {
        if constexpr (Source::Nested) c.GuardStack();
        const int32_t variable = node->Args[0]->Index;
        if constexpr (Source::MayBeWhole) {
            int64_t whole;
            if (Source::Whole(c, node->Args[1], whole)) return c.AssignWhole(variable, whole);
        }
        return c.AssignVariable(variable, Source::Read(c, node->Args[1]));
    }
};

// The routines of one operator, or of an assignment of it, by the shapes of its two operands.
using ShapeRow = std::array<TNodeRoutine, ShapeCount>;
using ShapeTable = std::array<ShapeRow, ShapeCount>;

template <template <class> class Use, class Operation, class L>
constexpr ShapeRow RowOf = {
    Use<BinaryOf<Operation, L, NumberOperand>>::Evaluate,
    Use<BinaryOf<Operation, L, WholeNumberOperand>>::Evaluate,
    Use<BinaryOf<Operation, L, VariableOperand>>::Evaluate,
    Use<BinaryOf<Operation, L, AnyOperand>>::Evaluate,
};

template <template <class> class Use, class Operation>
constexpr ShapeTable Shapes = {
    RowOf<Use, Operation, NumberOperand>,
    RowOf<Use, Operation, WholeNumberOperand>,
    RowOf<Use, Operation, VariableOperand>,
    RowOf<Use, Operation, AnyOperand>,
};

struct BinaryOperator {
    std::string_view Name; // of its built-in
    const ShapeTable& Evaluated;
    const ShapeTable& Assigned;
    const ShapeTable* Looped; // loops with this operator as their condition, for comparisons
};

template <class Operation> constexpr BinaryOperator Binary(std::string_view name) {
    if constexpr (operation::GivesTruth<Operation>)
        return {name, Shapes<InPlace, Operation>, Shapes<AssignmentOf, Operation>,
                &Shapes<WhileOf, Operation>};
    else
        return {name, Shapes<InPlace, Operation>, Shapes<AssignmentOf, Operation>, nullptr};
}

constexpr BinaryOperator BinaryOperators[] = {
    Binary<operation::Add>("Add"), Binary<operation::Sub>("Sub"), Binary<operation::Mul>("Mul"),
    Binary<operation::Div>("Div"), Binary<operation::Pw>("Pw"),   Binary<operation::Xor>("Xor"),
    Binary<operation::Lt>("Lt"),   Binary<operation::Le>("Le"),   Binary<operation::Gt>("Gt"),
    Binary<operation::Ge>("Ge"),   Binary<operation::Eq>("Eq"),   Binary<operation::Ne>("Ne"),
};

// The built-in table index of a call of one of the standard built-ins, else -1.
int32_t StandardBuiltin(const TCompiler& c, const TNode* node) {
    if (!node) return -1;
    const int32_t slot = node->Kind - builtin::FirstBuiltinIndex;
    if (slot < 0 || slot >= builtin::BuiltinCount) return -1;
    return c.Functions[node->Kind].Routine == builtin::Builtins[slot].Routine ? slot : -1;
}

// Found by name: the addresses of functions are not constants to every compiler setting.
constexpr auto BinaryOperatorOfSlot = [] {
    std::array<const BinaryOperator*, builtin::BuiltinCount> table{};
    for (const BinaryOperator& op : BinaryOperators) table[SlotOf(op.Name)] = &op;
    return table;
}();

const BinaryOperator* BinaryOperatorOf(const TCompiler& c, const TNode* node) {
    const int32_t slot = StandardBuiltin(c, node);
    return slot < 0 ? nullptr : BinaryOperatorOfSlot[slot];
}

TNodeRoutine AssignmentRoutine(const TCompiler& c, const TNode* value) {
    if (const BinaryOperator* op = BinaryOperatorOf(c, value))
        return op->Assigned[ShapeOf(value->Args[0])][ShapeOf(value->Args[1])];
    constexpr ShapeRow assigned = {
        AssignmentOf<NumberOperand>::Evaluate,
        AssignmentOf<WholeNumberOperand>::Evaluate,
        AssignmentOf<VariableOperand>::Evaluate,
        AssignmentOf<AnyOperand>::Evaluate,
    };
    return assigned[ShapeOf(value)];
}

TNodeRoutine LoopRoutine(const TCompiler& c, const TNode* condition) {
    const BinaryOperator* op = BinaryOperatorOf(c, condition);
    if (!op || !op->Looped) return DirectCallOfBuiltin[WhileSlot];
    return (*op->Looped)[ShapeOf(condition->Args[0])][ShapeOf(condition->Args[1])];
}

TNodeRoutine SpecializedCall(const TCompiler& c, const TNode& node) {
    const int32_t slot = StandardBuiltin(c, &node);
    if (slot < 0) return EvaluateBuiltinCall;
    if (slot == MovSlot && ShapeOf(node.Args[0]) == VariableShape)
        return AssignmentRoutine(c, node.Args[1]);
    if (slot == WhileSlot) return LoopRoutine(c, node.Args[0]);
    if (const BinaryOperator* op = BinaryOperatorOfSlot[slot])
        return op->Evaluated[ShapeOf(node.Args[0])][ShapeOf(node.Args[1])];
    return DirectCallOfBuiltin[slot];
}

constexpr TNodeRoutine LeafRoutines[] = {EvaluateNothing, EvaluateNumber, EvaluateVariable,
                                         EvaluateString, EvaluateParameter};

} // namespace

TNodeRoutine ChooseNodeRoutine(const TCompiler& Engine, const TNode& Node) {
    if (Node.Kind == nkVariable && Engine.SpecializeNodes) return VariableOperand::Read;
    if (Node.Kind == nkParameter && Engine.SpecializeNodes) return ReadKeptParameter;
    if (Node.Kind < int32_t(std::size(LeafRoutines))) return LeafRoutines[Node.Kind];
    if (Engine.Functions[Node.Kind].IsUser) return EvaluateUserCall;
    return Engine.SpecializeNodes ? SpecializedCall(Engine, Node) : EvaluateBuiltinCall;
}
