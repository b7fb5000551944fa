// Hints: what most likely went wrong in a run, in plain words, for the common mistakes. They are
// read from the engine's error state and notes once the run has ended, and never change what it
// computed.
#pragma once

#include "compiling.h"
#include "text_position.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Where a position of the prepared text lies in the user's texts; none when it names no place.
using TPlaceOf = std::function<std::optional<TErrorPlace>(int32_t Position)>;

/// The hint for the engine's state after compiling Prepared, or after evaluating it: with an
/// engine error standing, what most likely caused it; else, or when that error has no hint, the
/// first call that passes more arguments than its function reads. Empty when there is nothing
/// to say. Places in the document are given through PlaceOf; places in the library are not.
std::string RunHint(const TCompiler& Compiler, std::string_view Prepared, const TPlaceOf& PlaceOf);
