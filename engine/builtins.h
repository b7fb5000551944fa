// The native routines of the built-in functions, in the order of their fixed table indices.
#pragma once

#include "compiling.h"

namespace builtin {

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
// Defined below, so that the evaluator's direct call of it is inlined: it joins every statement.
inline Extended Seq(TCompiler&, TNode* const*);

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

struct TBuiltin {
    std::string_view Name;
    TBuiltinRoutine Routine;
    /// The most arguments that the routine reads.
    int32_t Reads;
};

constexpr int BuiltinCount = 37;
constexpr int32_t FirstBuiltinIndex = 8;

// Registration order fixes the indices 8 to 44 that call nodes carry as their kind.
inline constexpr TBuiltin Builtins[BuiltinCount] = {
    {"Add", Add, 2},     {"Sub", Sub, 2},   {"Mul", Mul, 2},     {"Div", Div, 2},
    {"Pw", Pw, 2},       {"Rt", Rt, 2},     {"Neg", Neg, 1},     {"Not", Not, 1},
    {"And", And, 2},     {"Or", Or, 2},     {"Xor", Xor, 2},     {"Lt", Lt, 2},
    {"Le", Le, 2},       {"Gt", Gt, 2},     {"Ge", Ge, 2},       {"Eq", Eq, 2},
    {"Ne", Ne, 2},       {"Sin", Sin, 1},   {"Cos", Cos, 1},     {"Tg", Tg, 1},
    {"ATg", ATg, 1},     {"Ln", Ln, 1},     {"Mov", Mov, 2},     {"Seq", Seq, 2},
    {"Case", Case, 5},   {"If", If, 3},     {"While", While, 2}, {"Out", Out, 3},
    {"Avg", Avg, 3},     {"Sum", Sum, 3},   {"Round", Round, 2}, {"Point", Point, 2},
    {"Color", Color, 3}, {"Frac", Frac, 1}, {"RdOn", RdOn, 1},   {"Ass", Ass, 1},
    {"Break", Break, 0},
};

/// The fixed function index of a built-in: the one FindFunction gives for its name, since the
/// built-ins come first in the table and no later entry can take a lower index.
constexpr int32_t BuiltinIndex(std::string_view Name) {
    for (int i = 0; i < BuiltinCount; ++i)
        if (Builtins[i].Name == Name) return FirstBuiltinIndex + i;
    return -1;
}

/// The place of a built-in in Builtins, which StandardBuiltin gives for a call of it.
constexpr int32_t SlotOf(std::string_view Name) {
    return BuiltinIndex(Name) - FirstBuiltinIndex;
}

// Sequences nest to the right: the rest of a sequence runs in this loop, without descending.
inline Extended Seq(TCompiler& c, TNode* const* args) {
    for (; args[1] && args[1]->Kind == BuiltinIndex("Seq"); args = args[1]->Args)
        c.Evaluate(args[0]);
    c.Evaluate(args[0]);
    return c.Evaluate(args[1]);
}

} // namespace builtin
