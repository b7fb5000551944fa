// The native routines of the built-in functions, in the order of their fixed table indices.
#pragma once

#include "compiling.h"

namespace builtin {

struct TBuiltin {
    const char* Name;
    TBuiltinRoutine Routine;
};

constexpr int BuiltinCount = 37;
constexpr int FirstBuiltinIndex = 8;
extern const TBuiltin Builtins[BuiltinCount];

// Operators and the two statement routines.
Extended Add(TCompiler&, TNode* const*);
Extended Sub(TCompiler&, TNode* const*);
Extended Mul(TCompiler&, TNode* const*);
Extended Div(TCompiler&, TNode* const*);
Extended Pw(TCompiler&, TNode* const*);
Extended Rt(TCompiler&, TNode* const*);
Extended Neg(TCompiler&, TNode* const*);
Extended Not(TCompiler&, TNode* const*);
Extended And(TCompiler&, TNode* const*);
Extended Or(TCompiler&, TNode* const*);
Extended Xor(TCompiler&, TNode* const*);
Extended Lt(TCompiler&, TNode* const*);
Extended Le(TCompiler&, TNode* const*);
Extended Gt(TCompiler&, TNode* const*);
Extended Ge(TCompiler&, TNode* const*);
Extended Eq(TCompiler&, TNode* const*);
Extended Ne(TCompiler&, TNode* const*);
Extended Mov(TCompiler&, TNode* const*);
Extended Seq(TCompiler&, TNode* const*);

// The library.
Extended Sin(TCompiler&, TNode* const*);
Extended Cos(TCompiler&, TNode* const*);
Extended Tg(TCompiler&, TNode* const*);
Extended ATg(TCompiler&, TNode* const*);
Extended Ln(TCompiler&, TNode* const*);
Extended Case(TCompiler&, TNode* const*);
Extended If(TCompiler&, TNode* const*);
Extended While(TCompiler&, TNode* const*);
Extended Out(TCompiler&, TNode* const*);
Extended Avg(TCompiler&, TNode* const*);
Extended Sum(TCompiler&, TNode* const*);
Extended Round(TCompiler&, TNode* const*);
Extended Point(TCompiler&, TNode* const*);
Extended Color(TCompiler&, TNode* const*);
Extended Frac(TCompiler&, TNode* const*);
Extended RdOn(TCompiler&, TNode* const*);
Extended Ass(TCompiler&, TNode* const*);
Extended Break(TCompiler&, TNode* const*);

/// Base raised to Exponent as Pw and Rt compute it.
Extended Power(Extended Base, Extended Exponent);

} // namespace builtin
