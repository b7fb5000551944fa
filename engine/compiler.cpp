/*
 * Keeps the tables of functions and variables, builds the nodes of the tree in an arena, and
 * handles errors and stop requests. A call node's Kind is the index of its function, so the
 * builtins are registered before a source is compiled. Compile clears the arena and has the parser
 * leave the new tree in Root; the New methods allocate nodes and choose their routines. A stop
 * request works through the stack limit: it sets the limit to its maximum, and RaiseStackFault
 * then tells a stop from an overflow.
 */
#include "builtins.h"
#include "call_compiler.h"
#include "call_program.h"
#include "compiling.h"
#include "deep_stack.h"
#include "faults.h"
#include "loop_compiler.h"
#include "name_index.h"
#include "node_arena.h"
#include "node_routines.h"
#include "parser.h"

#include <climits>
#include <cstddef>

namespace {
// Kind holds both the nk codes of leaves and function indexes; the empty entries at the front keep
// the builtins from the lowest indexes.
constexpr int32_t ReservedFunctions = 8;
constexpr int32_t ReservedVariables = 4;
} // namespace

TCompiler::TCompiler()
    : arena_(std::make_unique<NodeArena>()), callStack_(std::make_unique<TCallStack>()),
      functionIndex_(std::make_unique<NameIndex<TFunction>>(Functions)),
      variableIndex_(std::make_unique<NameIndex<TVariable>>(Variables)) {}

// Defined where the types behind the unique pointers are complete, which deleting them requires.
TCompiler::~TCompiler() = default;

// Builtins must be added in table order, since ArgumentsRead finds an entry by subtracting the
// first builtin's index. Variable 0 keeps its value here; Reset clears it too.
void TCompiler::RegisterBuiltins() {
    Functions.assign(ReservedFunctions, TFunction{});
    FunctionCount = ReservedFunctions;
    functionIndex_->Clear();
    for (const builtin::TBuiltin& b : builtin::Builtins) AddBuiltin(b.Name, b.Routine);
    Variables.resize(1);
    VariableCount = 1;
    variableIndex_->Clear();
    Params.clear();
    ParamCount = 0;
}

void TCompiler::Reset() {
    RegisterBuiltins();
    Variables.resize(ReservedVariables);
    for (TVariable& v : Variables) v = TVariable{};
    VariableCount = ReservedVariables;
}

// An empty source is refused before the arena is cleared, so the previous tree stays as it was.
void TCompiler::Compile(std::string_view Source) {
    ErrorCode = ecNone;
    Notes = TNotes{};
    if (Source.empty()) {
        RaiseError(ecEmptySource, 0);
        return;
    }
    arena_->Clear();
    frame_ = nullptr;
    // Stored before the request is read, so that a request made meanwhile is never lost.
    stackLimit_.store(StackLimitOfThisThread());
    if (stopFault_.load()) stackLimit_.store(UINTPTR_MAX);
    Position = 1;
    Root = ParseSequence(*this, Source);
    // Returning here keeps the parser's error from being replaced by the one below.
    if (ErrorCode != ecNone) return;
    // Position counts from 1: after a source of 5 characters is read whole it is 6, and anything
    // lower means that a symbol was left over.
    if (Position <= int32_t(Source.size())) RaiseError(ecInvalidSymbol, Position);
}

// An error counts as an effect, so argument values kept until something takes effect are no longer
// relied on. The fields are set before the handler runs, which can therefore read them.
void TCompiler::RaiseError(TErrorCode Code, int32_t Pos) {
    NoteEffect();
    ErrorPos = Pos;
    ErrorCode = Code;
    OnError(*this, Pos, Code);
}

int32_t TCompiler::FindFunction(std::string_view Name) const {
    return functionIndex_->Find(Name);
}

int32_t TCompiler::FindParam(std::string_view Name) const {
    for (int32_t i = 0; i < ParamCount; ++i)
        if (Params[i].Name == Name) return i;
    return -1;
}

int32_t TCompiler::FindVariable(std::string_view Name) const {
    return variableIndex_->Find(Name);
}

void TCompiler::AppendFunction(std::string_view Name, int32_t IsUser, TBuiltinRoutine Routine) {
    TFunction& f = Functions.emplace_back();
    f.Name = Name;
    f.IsUser = IsUser;
    f.Routine = Routine;
    // FunctionCount is still the new entry's index, as the callers increment it afterwards: the
    // first builtin goes to entry 8 and is indexed as 8.
    functionIndex_->Add(Name, FunctionCount);
}

int32_t TCompiler::AddBuiltin(std::string_view Name, TBuiltinRoutine Routine) {
    AppendFunction(Name, 0, Routine);
    return FunctionCount++;
}

int32_t TCompiler::AddUserFunction(std::string_view Name, TNode* Body) {
    AppendFunction(Name, 1, nullptr);
    Functions.back().Body = Body;
    return FunctionCount++;
}

// The body is stored first because the call compiler is given just the function's number.
void TCompiler::SetBody(int32_t Function, TNode* Body) {
    Functions[Function].Body = Body;
    if (SpecializeNodes) CompileCallProgram(*this, Function, *arena_);
}

int32_t TCompiler::AddVariable(std::string_view Name, Extended Value) {
    if (Name.empty()) return -1;
    TVariable& v = Variables.emplace_back();
    // A variable that the index cannot take is not declared at all: the variable list reads
    // the table through the index.
    try {
        v.Name = Name;
        variableIndex_->Add(Name, VariableCount);
    } catch (...) {
        // VariableCount has not grown yet, so removing the entry makes table and count agree
        // again.
        Variables.pop_back();
        throw;
    }
    v.Value = Value;
    int32_t index = VariableCount++;
    OnVarChange(*this, v.Name, Value);
    return index;
}

int32_t TCompiler::ArgumentsRead(int32_t Function) const {
    const TFunction& function = Functions[Function];
    if (function.IsUser == 0) return builtin::Builtins[Function - builtin::FirstBuiltinIndex].Reads;
    // A parameter without a name, as the second of "f(x,,y)", is never read, but still counts.
    int32_t count = 5;
    while (count > 0 && function.ParamNames[count - 1].empty()) --count;
    // For "f(x,,y)" the count falls from 5 to 3 and stops at y.
    return count;
}

// Bytes may be less than a whole TNode, so fields beyond it must not be touched. The routine is
// chosen before the caller writes a value, and cannot depend on it.
TNode* TCompiler::NewLeaf(int32_t Kind, size_t Bytes, size_t Alignment) {
    auto* node = static_cast<TNode*>(arena_->Allocate(Bytes, Alignment));
    node->Kind = Kind;
    node->Index = 0;
    node->Routine = ChooseNodeRoutine(*this, *node);
    return node;
}

TNode* TCompiler::NewNode(int32_t Kind) {
    return NewLeaf(Kind, Kind == nkString ? offsetof(TNode, Text) + sizeof(const char*)
                                          : offsetof(TNode, Value));
}

TNode* TCompiler::NewNumber(Extended Value) {
    TNode* node = NewLeaf(nkNumber, offsetof(TNode, Value) + sizeof(TNodeValue));
    node->Value = Value;
    // 5 is stored as an integer too, while 2.5 or 3000000000 is not; GiveFromTree therefore
    // compares WholeValue with Value before using it.
    if (int64_t whole; ToWhole(Value, whole) && whole <= INT32_MAX)
        node->WholeValue = int32_t(whole);
    return node;
}

TNode* TCompiler::NewCall(int32_t Kind, const std::array<TNode*, 5>& Args) {
    // Arguments that the function never reads are never evaluated either: they are not kept.
    if (IsConstantAssignment(*this, Kind, Args)) return NewConstantAssignment(Args);
    const int32_t slots = ArgumentsRead(Kind);
    // A loop and a test each take one pointer more after the arguments: a call that reads 2 and
    // has both gets 4.
    const bool loop = MayCompileLoop(*this, Kind), tested = HasOwnTest(Kind);
    auto* node = static_cast<TNode*>(
        arena_->Allocate(offsetof(TNode, Args) + (slots + loop + tested) * sizeof(TNode*)));
    node->Kind = Kind;
    node->Index = 0;
    for (int32_t i = 0; i < slots; ++i) node->Args[i] = Args[i];
    node->Routine = ChooseNodeRoutine(*this, *node);
    if (tested) node->SetTest(ChooseNodeTest(*this, *node));
    if (loop) CompileLoop(*this, *node, *arena_);
    return node;
}

// The variable and the number, allocated last, make room for the node that takes their place: a
// whole number is kept as an integer, which gives its extended value exactly.
TNode* TCompiler::NewConstantAssignment(const std::array<TNode*, 5>& Args) {
    // Both operands are copied out before their memory is released, since the new node may
    // overwrite them.
    const int32_t variable = Args[0]->Index;
    const Extended value = Args[1]->Value;
    // Released just when the number directly follows the variable's leaf, which ends where Value
    // would begin; otherwise both stay in the arena.
    if (reinterpret_cast<unsigned char*>(Args[0]) + offsetof(TNode, Value) ==
        reinterpret_cast<unsigned char*>(Args[1]))
        arena_->ReleaseLatest(Args[0], Args[1], offsetof(TNode, Value) + sizeof(TNodeValue));
    int64_t whole;
    const bool isWhole = ToWhole(value, whole);
    auto* node = static_cast<TNode*>(arena_->Allocate(
        offsetof(TNode, Value) + (isWhole ? sizeof(int64_t) : sizeof(TNodeValue))));
    // The node still passes for a Mov call but holds no argument pointers: Index is the variable,
    // and the value follows.
    node->Kind = builtin::BuiltinIndex("Mov");
    node->Index = variable;
    if (isWhole)
        node->Whole = whole;
    else
        node->Value = value;
    node->Routine = isWhole ? AssignWholeConstant : AssignFractionConstant;
    return node;
}

const char* TCompiler::StoreText(std::string_view Text) {
    return arena_->StoreText(Text);
}

void TCompiler::CheckStop() {
    stepsToStopCheck_ = StepsPerStopCheck;
    StopIfRequested();
}

// The text is kept by pointer, so it must outlive the run, and null would mean no request. The
// first request's text wins. The fault is stored before the limit: if Compile's load misses it,
// this limit is stored after Compile's own and stands.
void TCompiler::RequestStop(const char* FaultText) {
    const char* none = nullptr;
    stopFault_.compare_exchange_strong(none, FaultText);
    stackLimit_.store(UINTPTR_MAX);
}

void TCompiler::RaiseStackFault() const {
    const char* stop = stopFault_.load();
    RaiseFault(stop ? stop : FaultStackOverflow);
}
