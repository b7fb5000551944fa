// Places in a text as people count them, for messages and for moving the caret to an error.
#pragma once

#include "document.h"

#include <cstddef>
#include <string_view>

/// The place of the byte at Offset in Text, whose lines end at "\r\n", "\n" or "\r". An offset
/// inside a character's bytes gives that character; Text.size() gives the place after the last.
TLineColumn LineColumnAt(std::string_view Text, size_t Offset);
