#!/usr/bin/env bash
# Builds Tallywick and starts it; an optional FILE is opened as the document.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
exec build/tallywick "$@"
