// User functions whose bodies only compute, compiled to instructions over registers: numbers,
// variables and parameters, the operators, If, and calls of such functions. A call binds a frame
// as the tree's routines do, so that an argument that the body asks for is still read in the
// caller's frame when it is asked for; but an argument that a read would compute without any
// effect (numbers, variables, parameters whose values are kept, and arithmetic on them that raises
// nothing) is computed by the caller and given to the callee as a value kept, which it is for as
// long as nothing takes effect.
#pragma once

#include "compiling.h"

class NodeArena;

/// Compiles the body of user function Function into its Program, when it only computes, and has
/// the calls in the body of functions with programs run by them.
void CompileCallProgram(TCompiler& Engine, int32_t Function, NodeArena& Arena);
