// Loops that only compute with numbers and plain variables, compiled to instructions over
// registers: the loop's variables are read into registers when it starts and written back when
// it ends (by a fault or a stop too), so that a pass neither descends into nodes nor stores
// extended values it does not need.
#pragma once

#include "compiling.h"

class NodeArena;

/// Whether loop nodes of function Kind may carry a program: they then take one slot more.
bool MayCompileLoop(const TCompiler& Engine, int32_t Kind);

/// Compiles a loop node whose slots are set, if its condition is numbers and plain variables
/// compared and joined by "&", "|" and "~", and its body assignments to plain variables of
/// arithmetic on them: the program goes into the node's last slot and its routine runs it. The
/// routine chosen before stays the one for runs in which a variable it assigns is read-only.
void CompileLoop(const TCompiler& Engine, TNode& Loop, NodeArena& Arena);
