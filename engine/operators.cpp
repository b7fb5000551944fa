/*
 * Evaluates operator calls from their argument nodes, which arrive unevaluated, so each routine
 * decides what to evaluate and when. Most two-operand operators pass through Binary to the Apply
 * in operations.h that the in-place node routines also use; a change of arithmetic belongs there.
 * Pw and Rt both end in Power.
 */
#include "operations.h"

#include <cmath>

namespace builtin {
namespace {
// Evaluates A1, then A2, and applies the operation.
template <class Operation> Extended Binary(TCompiler& c, TNode* const* args) {
    // Separate statements fix the order; as arguments of one call, C++ would leave it open.
    Extended a = c.Evaluate(args[0]);
    Extended b = c.Evaluate(args[1]);
    return Operation::Apply(c, a, b);
}

// Exponentiation by squaring; the factor is squared only before a further bit, so that a
// result in range is not lost to an overflow of a square it does not need.
Extended WholePower(Extended base, int64_t exponent) {
    uint64_t bits = exponent < 0 ? uint64_t(-exponent) : uint64_t(exponent);
    Extended result = 1, factor = base;
    for (;;) {
        // For exponent 5, binary 101, result becomes base, then base^4 * base.
        if (bits & 1) result = CheckedResult(result * factor);
        bits >>= 1;
        if (!bits) break;
        factor = CheckedResult(factor * factor);
    }
    // The inverse is taken last: 2^-3 builds 8, then gives 1/8.
    return exponent < 0 ? CheckedDiv(1, result) : result;
}
} // namespace

Extended Power(Extended Base, Extended Exponent) {
    // Tested before the base, so 0^0 is 1.
    if (Exponent == 0) return 1;
    if (Base == 0 && Exponent > 0) return 0;
    // Whole exponents avoid the logarithm, so (-2)^3 gives -8. The bound keeps the integer
    // conversion exact and the loop within 31 rounds.
    if (std::trunc(Exponent) == Exponent && std::fabs(Exponent) <= 2147483647)
        return WholePower(Base, int64_t(Exponent));
    return CheckedResult(std::exp(CheckedResult(Exponent * CheckedLn(Base))));
}

Extended Add(TCompiler& c, TNode* const* args) {
    return Binary<operation::Add>(c, args);
}

Extended Sub(TCompiler& c, TNode* const* args) {
    return Binary<operation::Sub>(c, args);
}

Extended Mul(TCompiler& c, TNode* const* args) {
    return Binary<operation::Mul>(c, args);
}

Extended Div(TCompiler& c, TNode* const* args) {
    return Binary<operation::Div>(c, args);
}

Extended Pw(TCompiler& c, TNode* const* args) {
    return Binary<operation::Pw>(c, args);
}

// The A1-th root of A2; A2 is evaluated first.
Extended Rt(TCompiler& c, TNode* const* args) {
    // Rt(0.5, 3) becomes Power(3, 2), which is 9.
    Extended radicand = c.Evaluate(args[1]);
    Extended degree = c.Evaluate(args[0]);
    return Power(radicand, CheckedDiv(1, degree));
}

Extended Neg(TCompiler& c, TNode* const* args) {
    return -c.Evaluate(args[0]);
}
Extended Not(TCompiler& c, TNode* const* args) {
    return BoolValue(!IsTrue(c.Evaluate(args[0])));
}

Extended And(TCompiler& c, TNode* const* args) {
    // A false A1 leaves A2 unevaluated, along with its side effects; TestAnd keeps the same rule.
    return BoolValue(IsTrue(c.Evaluate(args[0])) && IsTrue(c.Evaluate(args[1])));
}

Extended Or(TCompiler& c, TNode* const* args) {
    return BoolValue(IsTrue(c.Evaluate(args[0])) || IsTrue(c.Evaluate(args[1])));
}

Extended Xor(TCompiler& c, TNode* const* args) {
    return Binary<operation::Xor>(c, args);
}

Extended Lt(TCompiler& c, TNode* const* args) {
    return Binary<operation::Lt>(c, args);
}

Extended Le(TCompiler& c, TNode* const* args) {
    return Binary<operation::Le>(c, args);
}

Extended Gt(TCompiler& c, TNode* const* args) {
    return Binary<operation::Gt>(c, args);
}

Extended Ge(TCompiler& c, TNode* const* args) {
    return Binary<operation::Ge>(c, args);
}

Extended Eq(TCompiler& c, TNode* const* args) {
    return Binary<operation::Eq>(c, args);
}

Extended Ne(TCompiler& c, TNode* const* args) {
    return Binary<operation::Ne>(c, args);
}

// The target A1 is not evaluated.
Extended Mov(TCompiler& c, TNode* const* args) {
    // Assign receives the target's node, since a value would not say where to store.
    return c.Assign(args[0], c.Evaluate(args[1]));
}

} // namespace builtin
