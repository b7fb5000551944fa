// The routine by which Evaluate computes a node, chosen once, when the parser completes it.
#pragma once

#include "compiling.h"

#include <array>

/// The plain routine of the node's kind; with the engine's SpecializeNodes, for operators whose
/// operands are numbers or plain variables, one that reads those operands in place, for
/// parameters one that keeps the values of arguments read without effect, and for calls of user
/// functions whose programs run from the tree (RunsFromTree) one that runs the program.
TNodeRoutine ChooseNodeRoutine(const TCompiler& Engine, const TNode& Node);

/// The test of the node's value for If and While: with SpecializeNodes, a comparison whose
/// operands are numbers or plain variables compares them in place, and And, Or and Not test
/// their operands by their own tests; otherwise the node's routine, its value tested.
TNodeTest ChooseNodeTest(const TCompiler& Engine, const TNode& Node);

/// The built-in table index of a call of one of the standard built-ins, else -1.
int32_t StandardBuiltin(const TCompiler& Engine, const TNode* Node);

/// Whether a call of function Kind with these arguments is an assignment of a number to a plain
/// variable that one node can hold, with the variable's index and the number (with the engine's
/// SpecializeNodes only: the plain routines see the assignment as it was written).
bool IsConstantAssignment(const TCompiler& Engine, int32_t Kind, const std::array<TNode*, 5>& Args);

/// The routines of that node: the number is Whole, or Value when it is not a whole number.
Extended AssignWholeConstant(TCompiler& Engine, TNode* Node);
Extended AssignFractionConstant(TCompiler& Engine, TNode* Node);

/// Whether the node is such an assignment, which holds its variable and number in place of
/// argument nodes.
bool IsNumberAssignment(const TNode* Node);
