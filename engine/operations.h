// The two-operand operators applied to values already evaluated: shared by the operator routines
// and by the nodes that read their operands in place, so that both compute alike to the bit.
// ApplyWhole, where there is one, computes with whole numbers (see ToWhole) and says whether the
// result is the one Apply would give: false when it leaves the integer range or, for a product,
// when it would be a negative zero. Unchecked, where there is one, is Apply's arithmetic without
// its errors and faults.
#pragma once

#include "builtins.h"
#include "faults.h"

#include <type_traits>

namespace operation {

struct Add {
    static Extended Unchecked(Extended a, Extended b) { return a + b; }
    static Extended Apply(TCompiler&, Extended a, Extended b) {
        return CheckedResult(Unchecked(a, b));
    }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) {
        return !__builtin_add_overflow(a, b, &r);
    }
};
struct Sub {
    static Extended Unchecked(Extended a, Extended b) { return a - b; }
    static Extended Apply(TCompiler&, Extended a, Extended b) {
        return CheckedResult(Unchecked(a, b));
    }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) {
        return !__builtin_sub_overflow(a, b, &r);
    }
};
struct Mul {
    static Extended Unchecked(Extended a, Extended b) { return a * b; }
    static Extended Apply(TCompiler&, Extended a, Extended b) {
        return CheckedResult(Unchecked(a, b));
    }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) {
        return !__builtin_mul_overflow(a, b, &r) && (r != 0 || (a >= 0 && b >= 0));
    }
};
// A division by zero is ecDivisionByZero, and the dividend stands in for the quotient.
struct Div {
    static Extended Unchecked(Extended a, Extended b) { return a / b; }
    static Extended Apply(TCompiler& c, Extended a, Extended b) {
        if (b == 0) {
            c.RaiseError(ecDivisionByZero, -1);
            return a;
        }
        return CheckedResult(Unchecked(a, b));
    }
};
struct Pw {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return builtin::Power(a, b); }
};
struct Xor {
    static Extended Apply(TCompiler&, Extended a, Extended b) {
        return BoolValue(IsTrue(a) != IsTrue(b));
    }
};
// Its results are truth values, 0 and 1.
struct Comparison {
    static constexpr bool GivesTruth = true;
};

struct Lt : Comparison {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return BoolValue(a < b); }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) { return r = a < b, true; }
};
struct Le : Comparison {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return BoolValue(a <= b); }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) { return r = a <= b, true; }
};
struct Gt : Comparison {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return BoolValue(a > b); }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) { return r = a > b, true; }
};
struct Ge : Comparison {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return BoolValue(a >= b); }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) { return r = a >= b, true; }
};
struct Eq : Comparison {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return BoolValue(a == b); }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) { return r = a == b, true; }
};
struct Ne : Comparison {
    static Extended Apply(TCompiler&, Extended a, Extended b) { return BoolValue(a != b); }
    static bool ApplyWhole(int64_t a, int64_t b, int64_t& r) { return r = a != b, true; }
};

template <class Operation>
concept WithWholeForm = requires(int64_t w) {
    Operation::ApplyWhole(w, w, w);
};

template <class Operation> constexpr bool GivesTruth = std::is_base_of_v<Comparison, Operation>;

} // namespace operation
