// The recursive-descent parser over the prepared text. It declares variables and functions and
// runs directives as it reads, and never stops at an error: the last error raised is the one left.
#pragma once

#include "compiling.h"

/// The whole-text rule: statements separated by ";", read from Engine.Position on.
TNode* ParseSequence(TCompiler& Engine, std::string_view Text);
