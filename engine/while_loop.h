// The loop with its guard, for any way of testing its condition: the library's While evaluates
// the condition; a loop whose condition compares numbers and variables may test it in place.
#pragma once

#include "compiling.h"

struct EvaluatedCondition {
    static bool Test(TCompiler& c, TNode* node) { return IsTrue(c.Evaluate(node)); }
};

/// The body of a loop as a pass runs it: Statement, when there is one, then Last, whose value is
/// the pass's. A body that is a sequence of two statements may be run so, without descending into
/// its node.
struct TTwoStatements {
    TNode* Statement = nullptr;
    TNode* Last = nullptr;
    [[gnu::always_inline]] Extended Run(TCompiler& c) const {
        if (Statement) c.Evaluate(Statement);
        return c.Evaluate(Last);
    }
};

/// A longer chain of sequences, run so: Statements in order, then Last.
struct TStatementChain {
    static constexpr int MaxStatements = 8;
    TNode* Statements[MaxStatements];
    int Count = 0;
    TNode* Last = nullptr;
    [[gnu::always_inline]] Extended Run(TCompiler& c) const {
        for (int i = 0; i < Count; ++i) c.Evaluate(Statements[i]);
        return c.Evaluate(Last);
    }
};

// The guard: a pass after which nothing has been assigned since the loop started ends the loop
// with ecStackOverflow. The flag is cleared once per loop, so only the first pass can trip it.
template <class Condition, class Body>
Extended RunWhile(TCompiler& c, TNode* condition, const Body body) {
    if (!condition) return 0;
    bool running = Condition::Test(c, condition);
    c.AssignFlag = false;
    Extended result = 0;
    while (running) {
        c.CountStep();
        result = body.Run(c);
        running = Condition::Test(c, condition);
        if (!c.AssignFlag) {
            c.RaiseError(ecStackOverflow, -1);
            return result;
        }
    }
    return result;
}
