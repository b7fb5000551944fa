#include "compiling.h"

// A chain of references longer than the frame revisits an entry and would be followed for ever.
// Node is what the first reference of the chain is bound to, itself a reference.
TNode* TCompiler::ResolveChain(TNode* Node) const {
    for (int hops = 1; Node && Node->Kind == nkParameter; ++hops) {
        if (hops == 5) RaiseFault(FaultStackOverflow);
        Node = BoundNode(Node);
    }
    return Node;
}

void TCompiler::NameFrame(int32_t FunctionIndex) {
    const TFunction& function = Functions[FunctionIndex];
    Params.resize(5);
    ParamCount = 5;
    for (int i = 0; i < 5; ++i) Params[i].Name = function.ParamNames[i];
    frameFunction_ = FunctionIndex;
}

Extended TCompiler::CallUser(int32_t FunctionIndex, TNode* const* Args) {
    CountStep();
    if (frameFunction_ != FunctionIndex || ParamCount != 5 || Params.size() != 5) [[unlikely]]
        NameFrame(FunctionIndex);
    TParam* frame = Params.data();
#pragma GCC unroll 5
    for (int i = 0; i < 5; ++i) frame[i].Node = Args[i];
    return Evaluate(Functions[FunctionIndex].Body);
}

Extended TCompiler::Assign(TNode* Target, Extended Value) {
    if (!Target) return 0;
    switch (Target->Kind) {
    case nkVariable: return AssignVariable(Target->Index, Value);
    case nkParameter:
        // Reaches whatever the caller passed; the outer value stays Value in every case.
        Assign(ResolveParameter(Target), Value);
        return Value;
    default: RaiseError(14, -1); return 0;
    }
}

// A read-only variable keeps its value; the assignment's value is still the one to be assigned.
Extended TCompiler::Refuse(int32_t Index, Extended Value) {
    RaiseError(15, -1);
    Notes.RefusedVariable = Index;
    return Value;
}

// Read back rather than kept across the call: handlers do not call into the engine, and saving
// an extended value around a call costs a store through the floating-point unit.
Extended TCompiler::Announce(TVariable& Variable) {
    OnVarChange(*this, Variable.Name, Variable.Value);
    return Variable.Value;
}
