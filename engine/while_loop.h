// The loop with its guard, for any way of testing its condition: the library's While evaluates
// the condition; a loop whose condition compares numbers and variables may test it in place.
#pragma once

#include "compiling.h"

struct EvaluatedCondition {
    static bool Test(TCompiler& c, TNode* node) { return IsTrue(c.Evaluate(node)); }
};

// The guard: a pass after which nothing has been assigned since the loop started ends the loop
// with error 5. The flag is cleared once per loop, so only the first pass can trip it.
template <class Condition> Extended RunWhile(TCompiler& c, TNode* const* args) {
    if (!args[0]) return 0;
    bool running = Condition::Test(c, args[0]);
    c.AssignFlag = false;
    Extended result = 0;
    while (running) {
        c.CountStep();
        result = c.Evaluate(args[1]);
        running = Condition::Test(c, args[0]);
        if (!c.AssignFlag) {
            c.RaiseError(5, -1);
            return result;
        }
    }
    return result;
}
