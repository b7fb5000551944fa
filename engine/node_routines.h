// The routine by which Evaluate computes a node, chosen once, when the parser completes it.
#pragma once

#include "compiling.h"

/// The plain routine of the node's kind; with the engine's SpecializeNodes, for operators whose
/// operands are numbers or plain variables, one that reads those operands in place, and for
/// parameters one that keeps the values of arguments read without effect.
TNodeRoutine ChooseNodeRoutine(const TCompiler& Engine, const TNode& Node);
