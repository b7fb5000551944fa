// The parameters of a program that a slider can change: the variables that a statement of the
// program's top level (not inside parentheses, so not in a loop, a call or a function body)
// assigns a number literal first, as in "k := 0.3;".
#pragma once

#include "number_literals.h"

#include <string>
#include <string_view>
#include <vector>

struct TSliderAssignment {
    std::string Name;
    TLiteralPlace Literal;

    bool operator==(const TSliderAssignment&) const = default;
};

/// The assignments of Text, in its order: for each name its first assignment at the top level,
/// when that assigns a literal that can be changed in place (FindLiterals).
std::vector<TSliderAssignment> FindSliderAssignments(std::string_view Text);
