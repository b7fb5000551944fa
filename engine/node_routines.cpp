#include "node_routines.h"

#include "call_program.h"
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

using builtin::SlotOf;
constexpr int32_t MovSlot = SlotOf("Mov");
constexpr int32_t IfSlot = SlotOf("If");
constexpr int32_t NotSlot = SlotOf("Not");
constexpr int32_t AndSlot = SlotOf("And");
constexpr int32_t OrSlot = SlotOf("Or");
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
    static Extended Routine(TCompiler& c, TNode* node) {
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

// The test of a node that Source reads in place, as a node's own test.
template <class Source> struct ConditionOf {
    static bool Routine(TCompiler& c, TNode* node) {
        if constexpr (Source::Nested) c.GuardStack();
        return TestOf<Source>::Test(c, node);
    }
};

// A condition tested by the test chosen for its node.
struct HeldCondition {
    static bool Test(TCompiler& c, TNode* node) { return c.Holds(node); }
};

bool IsSequence(const TNode* node) {
    return node && node->Routine == DirectCallOfBuiltin[SeqSlot];
}

// The statements of a body that is a chain of sequences, as the sequences would run them.
// Sequences nest to the right, "a;b;c" being Seq(a,Seq(b,c)); beyond MaxStatements the rest of
// the chain stays one statement.
TStatementChain StatementsOf(TNode* body) {
    TStatementChain chain;
    for (; chain.Count < TStatementChain::MaxStatements && IsSequence(body); body = body->Args[1])
        chain.Statements[chain.Count++] = body->Args[0];
    chain.Last = body;
    return chain;
}

// A loop whose condition Condition tests, its body run statement by statement; the common body
// of at most two statements by a pass that needs no count.
template <class Condition> struct WhileOf {
    static Extended Routine(TCompiler& c, TNode* node) {
        c.GuardStack();
        const TStatementChain chain = StatementsOf(node->Args[1]);
        if (chain.Count > 1) return RunWhile<Condition>(c, node->Args[0], chain);
        TNode* statement = chain.Count == 1 ? chain.Statements[0] : nullptr;
        return RunWhile<Condition>(c, node->Args[0], TTwoStatements{statement, chain.Last});
    }
};

// A loop whose condition Source reads in place.
template <class Source> using LoopOf = WhileOf<TestOf<Source>>;

// An assignment to a plain variable of a value that Source reads from the second argument.
template <class Source> struct AssignmentOf {
    static Extended Routine(TCompiler& c, TNode* node) {
        if constexpr (Source::Nested) c.GuardStack();
        const int32_t variable = node->Args[0]->Index;
        if constexpr (Source::MayBeWhole) {
            int64_t whole;
            if (Source::Whole(c, node->Args[1], whole)) return c.AssignWhole(variable, whole);
        }
        return c.AssignVariable(variable, Source::Read(c, node->Args[1]));
    }
};

// The routines or tests of one operator, of an assignment of it or of a loop on it, by the shapes
// of its two operands.
template <class Routine>
using ShapeTableOf = std::array<std::array<Routine, ShapeCount>, ShapeCount>;
using ShapeTable = ShapeTableOf<TNodeRoutine>;
using ShapeRow = ShapeTable::value_type;

template <template <class> class Use, class Operation, class L>
constexpr std::array RowOf = {
    Use<BinaryOf<Operation, L, NumberOperand>>::Routine,
    Use<BinaryOf<Operation, L, WholeNumberOperand>>::Routine,
    Use<BinaryOf<Operation, L, VariableOperand>>::Routine,
    Use<BinaryOf<Operation, L, AnyOperand>>::Routine,
};

template <template <class> class Use, class Operation>
constexpr std::array Shapes = {
    RowOf<Use, Operation, NumberOperand>,
    RowOf<Use, Operation, WholeNumberOperand>,
    RowOf<Use, Operation, VariableOperand>,
    RowOf<Use, Operation, AnyOperand>,
};

struct BinaryOperator {
    std::string_view Name; // of its built-in
    const ShapeTable& Evaluated;
    const ShapeTable& Assigned;
    // For comparisons: loops with this operator as their condition, and its tests.
    const ShapeTable* Looped;
    const ShapeTableOf<TNodeTest>* Tested;
};

template <class Operation> constexpr BinaryOperator Binary(std::string_view name) {
    if constexpr (operation::GivesTruth<Operation>)
        return {name, Shapes<InPlace, Operation>, Shapes<AssignmentOf, Operation>,
                &Shapes<LoopOf, Operation>, &Shapes<ConditionOf, Operation>};
    else
        return {name, Shapes<InPlace, Operation>, Shapes<AssignmentOf, Operation>, nullptr,
                nullptr};
}

constexpr BinaryOperator BinaryOperators[] = {
    Binary<operation::Add>("Add"), Binary<operation::Sub>("Sub"), Binary<operation::Mul>("Mul"),
    Binary<operation::Div>("Div"), Binary<operation::Pw>("Pw"),   Binary<operation::Xor>("Xor"),
    Binary<operation::Lt>("Lt"),   Binary<operation::Le>("Le"),   Binary<operation::Gt>("Gt"),
    Binary<operation::Ge>("Ge"),   Binary<operation::Eq>("Eq"),   Binary<operation::Ne>("Ne"),
};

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
        AssignmentOf<NumberOperand>::Routine,
        AssignmentOf<WholeNumberOperand>::Routine,
        AssignmentOf<VariableOperand>::Routine,
        AssignmentOf<AnyOperand>::Routine,
    };
    return assigned[ShapeOf(value)];
}

TNodeRoutine LoopRoutine(const TCompiler& c, const TNode* condition) {
    const BinaryOperator* op = BinaryOperatorOf(c, condition);
    if (!op || !op->Looped) return WhileOf<HeldCondition>::Routine;
    return (*op->Looped)[ShapeOf(condition->Args[0])][ShapeOf(condition->Args[1])];
}

Extended EvaluateIf(TCompiler& c, TNode* node) {
    c.GuardStack();
    return c.Evaluate(c.Holds(node->Args[0]) ? node->Args[1] : node->Args[2]);
}
// An If whose condition is a comparison, tested by the comparison's own test.
Extended EvaluateIfOfComparison(TCompiler& c, TNode* node) {
    c.GuardStack();
    TNode* condition = node->Args[0];
    return c.Evaluate(condition->Test()(c, condition) ? node->Args[1] : node->Args[2]);
}

// The logical operators, each operand tested in the order and with the short cut of the
// operator's own routine.
bool TestNot(TCompiler& c, TNode* node) {
    c.GuardStack();
    return !c.Holds(node->Args[0]);
}
bool TestAnd(TCompiler& c, TNode* node) {
    c.GuardStack();
    return c.Holds(node->Args[0]) && c.Holds(node->Args[1]);
}
bool TestOr(TCompiler& c, TNode* node) {
    c.GuardStack();
    return c.Holds(node->Args[0]) || c.Holds(node->Args[1]);
}
template <TNodeTest Test> Extended TruthOf(TCompiler& c, TNode* node) {
    return BoolValue(Test(c, node));
}

// The test of a call of the logical operator in built-in table slot Slot, if it is one.
TNodeTest LogicalTest(int32_t slot) {
    switch (slot) {
    case NotSlot: return TestNot;
    case AndSlot: return TestAnd;
    case OrSlot: return TestOr;
    default: return nullptr;
    }
}

TNodeRoutine SpecializedCall(const TCompiler& c, const TNode& node) {
    const int32_t slot = StandardBuiltin(c, &node);
    if (slot < 0) return EvaluateBuiltinCall;
    if (slot == MovSlot && ShapeOf(node.Args[0]) == VariableShape)
        return AssignmentRoutine(c, node.Args[1]);
    if (slot == WhileSlot) return LoopRoutine(c, node.Args[0]);
    if (slot == IfSlot) {
        const TNode* condition = node.Args[0];
        const bool comparison = condition && condition->Kind >= FirstComparisonKind &&
                                condition->Kind <= LastComparisonKind;
        return comparison ? EvaluateIfOfComparison : EvaluateIf;
    }
    if (slot == NotSlot) return TruthOf<TestNot>;
    if (slot == AndSlot) return TruthOf<TestAnd>;
    if (slot == OrSlot) return TruthOf<TestOr>;
    if (const BinaryOperator* op = BinaryOperatorOfSlot[slot])
        return op->Evaluated[ShapeOf(node.Args[0])][ShapeOf(node.Args[1])];
    return DirectCallOfBuiltin[slot];
}

constexpr TNodeRoutine LeafRoutines[] = {EvaluateNothing, EvaluateNumber, EvaluateVariable,
                                         EvaluateString, EvaluateParameter};

bool TestValue(TCompiler& c, TNode* node) {
    return IsTrue(node->Routine(c, node));
}

TNodeTest SpecializedTest(const TCompiler& c, const TNode& node) {
    const int32_t slot = StandardBuiltin(c, &node);
    if (slot < 0) return TestValue;
    if (const TNodeTest logical = LogicalTest(slot)) return logical;
    const BinaryOperator* op = BinaryOperatorOfSlot[slot];
    if (!op || !op->Tested) return TestValue;
    return (*op->Tested)[ShapeOf(node.Args[0])][ShapeOf(node.Args[1])];
}

} // namespace

static_assert(builtin::BuiltinIndex("Not") == NotKind &&
              builtin::BuiltinIndex("Or") == NotKind + 2 &&
              builtin::BuiltinIndex("Lt") == FirstComparisonKind &&
              builtin::BuiltinIndex("Ne") == LastComparisonKind);

bool IsConstantAssignment(const TCompiler& Engine, int32_t Kind,
                          const std::array<TNode*, 5>& Args) {
    return Engine.SpecializeNodes && Kind == builtin::FirstBuiltinIndex + MovSlot &&
           Engine.Functions[Kind].Routine == builtin::Mov && Args[0] &&
           Args[0]->Kind == nkVariable && Args[1] && Args[1]->Kind == nkNumber;
}

Extended AssignWholeConstant(TCompiler& Engine, TNode* Node) {
    return Engine.AssignWhole(Node->Index, Node->Whole);
}

Extended AssignFractionConstant(TCompiler& Engine, TNode* Node) {
    return Engine.AssignVariable(Node->Index, Node->Value);
}

bool IsNumberAssignment(const TNode* Node) {
    return Node->Routine == AssignWholeConstant || Node->Routine == AssignFractionConstant;
}

int32_t StandardBuiltin(const TCompiler& Engine, const TNode* Node) {
    if (!Node) return -1;
    const int32_t slot = Node->Kind - builtin::FirstBuiltinIndex;
    if (slot < 0 || slot >= builtin::BuiltinCount) return -1;
    return Engine.Functions[Node->Kind].Routine == builtin::Builtins[slot].Routine ? slot : -1;
}

TNodeRoutine ChooseNodeRoutine(const TCompiler& Engine, const TNode& Node) {
    if (Node.Kind == nkVariable && Engine.SpecializeNodes) return VariableOperand::Read;
    if (Node.Kind == nkParameter && Engine.SpecializeNodes) return ReadKeptParameter;
    if (Node.Kind < int32_t(std::size(LeafRoutines))) return LeafRoutines[Node.Kind];
    if (Engine.Functions[Node.Kind].IsUser)
        return RunsFromTree(Engine.Functions[Node.Kind].Program) ? RunCallProgram
                                                                 : EvaluateUserCall;
    return Engine.SpecializeNodes ? SpecializedCall(Engine, Node) : EvaluateBuiltinCall;
}

TNodeTest ChooseNodeTest(const TCompiler& Engine, const TNode& Node) {
    return Engine.SpecializeNodes ? SpecializedTest(Engine, Node) : TestValue;
}
