// The routine by which Evaluate computes a node, chosen once, when the parser completes it.
#pragma once

#include "compiling.h"

/// The plain routine of the node's kind; with the engine's SpecializeNodes, for operators whose
/// operands are numbers or plain variables, one that reads those operands in place, and for
/// parameters one that keeps the values of arguments read without effect.
TNodeRoutine ChooseNodeRoutine(const TCompiler& Engine, const TNode& Node);

/// The test of the node's value for If and While: with SpecializeNodes, a comparison whose
/// operands are numbers or plain variables compares them in place, and And, Or and Not test
/// their operands by their own tests; otherwise the node's routine, its value tested.
TNodeTest ChooseNodeTest(const TCompiler& Engine, const TNode& Node);

/// The built-in table index of a call of one of the standard built-ins, else -1.
int32_t StandardBuiltin(const TCompiler& Engine, const TNode* Node);
