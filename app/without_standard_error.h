// Work whose libraries write on standard error themselves, where nobody asked them to.
#pragma once

#include <functional>

/// Runs Work with standard error going nowhere, then gives it back.
void WithoutStandardError(const std::function<void()>& Work);
