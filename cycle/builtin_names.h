// The names of the engine's built-in functions, for the editor, which shows them apart from the
// functions that a program defines.
#pragma once

#include <string_view>
#include <vector>

std::vector<std::string_view> BuiltinFunctionNames();
