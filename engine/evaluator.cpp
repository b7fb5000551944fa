#include "compiling.h"

// The node that a parameter reference stands for, through the frame as it stands now. A chain of
// references longer than the frame revisits an entry and would be followed for ever.
TNode* TCompiler::ResolveParameter(TNode* Node) const {
    for (int hops = 0; Node && Node->Kind == nkParameter; ++hops) {
        if (hops == 5) RaiseFault(FaultStackOverflow);
        Node = Node->Index < ParamCount ? Params[Node->Index].Node : nullptr;
    }
    return Node;
}

Extended TCompiler::EvaluateCall(TNode* Node) {
    switch (Node->Kind) {
    case nkString: RaiseError(10, -1); return 0;
    case nkParameter: return Evaluate(ResolveParameter(Node));
    default: {
        GuardStack();
        if (TBuiltinRoutine routine = routines_[Node->Kind]) return routine(*this, Node->Args);
        Extended value = CallUser(Node->Kind, Node->Args);
        // Keeps the call from becoming a jump: a recursion without end must use up the stack
        // and fault, not loop until the time limit.
        asm volatile("" ::: "memory");
        return value;
    }
    }
}

Extended TCompiler::CallUser(int32_t FunctionIndex, TNode* const* Args) {
    CountStep();
    const TFunction& function = Functions[FunctionIndex];
    Params.resize(5);
    ParamCount = 5;
    for (int i = 0; i < 5; ++i) {
        Params[i].Name = function.ParamNames[i];
        Params[i].Node = Args[i];
    }
    return Evaluate(function.Body);
}

Extended TCompiler::Assign(TNode* Target, Extended Value) {
    if (!Target) return 0;
    switch (Target->Kind) {
    case nkVariable: {
        TVariable& variable = Variables[Target->Index];
        if (variable.ReadOnly) {
            RaiseError(15, -1);
            return Value;
        }
        variable.Value = Value;
        AssignFlag = true;
        OnVarChange(*this, variable.Name, Value);
        return Value;
    }
    case nkParameter:
        // Reaches whatever the caller passed; the outer value stays Value in every case.
        Assign(ResolveParameter(Target), Value);
        return Value;
    default: RaiseError(14, -1); return 0;
    }
}
