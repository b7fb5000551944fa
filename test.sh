#!/usr/bin/env bash
# Builds Tallywick and runs every test, headless. `./test.sh --sanitize` does the same with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")"
build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  flags=(-DTALLYWICK_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
scripts/install-deps.sh
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
cd "$build" && ctest --output-on-failure -j "$(nproc)"
