/*
 * Lists the names in the built-in table, in table order, as non-owning views.
 */
#include "builtin_names.h"

#include "builtins.h"

std::vector<std::string_view> BuiltinFunctionNames() {
    std::vector<std::string_view> names;
    for (const builtin::TBuiltin& function : builtin::Builtins) names.push_back(function.Name);
    return names;
}
