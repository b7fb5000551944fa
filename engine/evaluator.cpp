#include "compiling.h"

Extended TCompiler::CallUser(int32_t FunctionIndex, TNode* const* Args) {
    CountStep();
    TFrame frame;
    frame.Args = Args;
    frame.Caller = frame_;
    frame_ = &frame;
    const Extended value = Evaluate(Functions[FunctionIndex].Body);
    frame_ = frame.Caller;
    return value;
}

Extended TCompiler::ReadArgument(TFrame& Frame, int32_t Index) {
    GuardStack();
    const uint64_t before = effects_;
    const Extended value = EvaluateIn({Frame.Args[Index], Frame.Caller});
    if (effects_ == before) {
        Keep(Frame, Index, before);
        Frame.Values[Index] = {0, false, value};
    }
    return value;
}

Extended TCompiler::Assign(TNode* Target, Extended Value) {
    if (!Target) return 0;
    switch (Target->Kind) {
    case nkVariable: return AssignVariable(Target->Index, Value);
    case nkParameter:
        // Reaches whatever the caller passed; the outer value stays Value in every case.
        Assign(ResolveParameter(Target).Node, Value);
        return Value;
    default: RaiseError(ecNotAssignable, -1); return 0;
    }
}

// A read-only variable keeps its value; the assignment's value is still the one to be assigned.
Extended TCompiler::Refuse(int32_t Index, Extended Value) {
    RaiseError(ecReadOnly, -1);
    Notes.RefusedVariable = Index;
    return Value;
}

// Read back rather than kept across the call: handlers do not call into the engine, and saving
// an extended value around a call costs a store through the floating-point unit.
Extended TCompiler::Announce(TVariable& Variable) {
    OnVarChange(*this, Variable.Name, Variable.Value);
    return Variable.Value;
}
