/*
 * Points the descriptor itself at /dev/null while Work runs, which also silences C libraries that
 * bypass the C++ streams.
 */
#include "without_standard_error.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void WithoutStandardError(const std::function<void()>& Work) {
    // Text buffered earlier must still reach the real standard error.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (kept >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
    Work();
    // What Work left in the buffer is discarded before the descriptor is restored.
    std::fflush(stderr);
    if (kept < 0) return;
    dup2(kept, STDERR_FILENO);
    close(kept);
}
