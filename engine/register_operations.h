// The operations on registers, shared by loops and calls computed in registers: each gives the
// value of the tree's routine for the same operation to the bit, as an integer where both operands
// are whole and the integer result is exact.
#pragma once

#include "compiling.h"
#include "operations.h"

#include <climits>
#include <cstdint>

/// One instruction: Dst, A and B are byte offsets of registers (or constants), or a jump's target.
struct TInstruction {
    uint8_t Op;
    uint16_t Dst, A, B;
};

/// The byte offset of register Reg.
constexpr uint16_t OffsetOf(int Reg) {
    return uint16_t(Reg * sizeof(TCell));
}

// Each runner's file has copies of its own: shared between them, the compiler laid out the loops'
// operations with alignment padding that every pass executed.
namespace {

// The forms for extended values, out of line so that the whole forms stay short.
template <class Operation>
[[gnu::noinline]] bool CompareExtended(TCompiler& c, const TCell& a, const TCell& b) {
    return IsTrue(Operation::Apply(c, a.Read(), b.Read()));
}
template <class Operation>
[[gnu::noinline]] void ComputeExtended(TCompiler& c, TCell& dst, const TCell& a, const TCell& b) {
    dst.Value = Operation::Apply(c, a.Read(), b.Read());
    dst.IsWhole = false;
}

template <class Operation>
[[gnu::always_inline]] inline bool Compare(TCompiler& c, const TCell& a, const TCell& b) {
    int64_t truth;
    if (a.IsWhole & b.IsWhole) [[likely]]
        if (Operation::ApplyWhole(a.Whole, b.Whole, truth)) return truth;
    return CompareExtended<Operation>(c, a, b);
}

// Whether both operands are whole and so is the operation's result, then in Dst.
template <class Operation>
[[gnu::always_inline]] inline bool ComputeWhole(TCell& dst, const TCell& a, const TCell& b) {
    if constexpr (operation::WithWholeForm<Operation>) {
        int64_t whole;
        if (a.IsWhole & b.IsWhole) [[likely]]
            if (Operation::ApplyWhole(a.Whole, b.Whole, whole)) [[likely]] {
                dst.Whole = whole;
                dst.IsWhole = true;
                return true;
            }
    }
    return false;
}

template <class Operation>
[[gnu::always_inline]] inline void Compute(TCompiler& c, TCell& dst, const TCell& a,
                                           const TCell& b) {
    if (!ComputeWhole<Operation>(dst, a, b)) ComputeExtended<Operation>(c, dst, a, b);
}

// Negating a whole 0 gives a negative zero, which no whole number stands for.
inline void Negate(TCell& dst, const TCell& a) {
    if (a.IsWhole && a.Whole != 0 && a.Whole != INT64_MIN) {
        dst.Whole = -a.Whole;
        dst.IsWhole = true;
        return;
    }
    dst.Value = -a.Read();
    dst.IsWhole = false;
}

// The operation without its errors and faults, for a value computed before it is asked for,
// which must have no effect: false where the operation would raise one, Dst then a whole 0. A
// division by zero gives no finite quotient either.
template <class Operation>
[[gnu::noinline]] bool TryExtended(TCell& dst, const TCell& a, const TCell& b) {
    const Extended result = Operation::Unchecked(a.Read(), b.Read());
    if (!IsFiniteValue(result)) {
        dst = {0, true, 0};
        return false;
    }
    dst.Value = result;
    dst.IsWhole = false;
    return true;
}

template <class Operation>
[[gnu::always_inline]] inline bool Try(TCell& dst, const TCell& a, const TCell& b) {
    return ComputeWhole<Operation>(dst, a, b) || TryExtended<Operation>(dst, a, b);
}

} // namespace
