// The loop with its guard, for any way of testing its condition: the library's While evaluates
// the condition; a loop whose condition compares numbers and variables may test it in place.
#pragma once

#include "compiling.h"

struct EvaluatedCondition {
    static bool Test(TCompiler& c, TNode* node) { return IsTrue(c.Evaluate(node)); }
};

// The guard: a pass after which nothing has been assigned since the loop started ends the loop
// with ecStackOverflow. The flag is cleared once per loop, so only the first pass can trip it. A
// pass evaluates Statement, when there is one, and then Body, whose value is the pass's: a body
// that is a sequence of two statements may be run so, without descending into its node.
template <class Condition>
Extended RunWhile(TCompiler& c, TNode* condition, TNode* statement, TNode* body) {
    if (!condition) return 0;
    bool running = Condition::Test(c, condition);
    c.AssignFlag = false;
    Extended result = 0;
    while (running) {
        c.CountStep();
        if (statement) c.Evaluate(statement);
        result = c.Evaluate(body);
        running = Condition::Test(c, condition);
        if (!c.AssignFlag) {
            c.RaiseError(ecStackOverflow, -1);
            return result;
        }
    }
    return result;
}
