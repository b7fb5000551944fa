#!/usr/bin/env bash
# Builds Tallywick and starts it; an optional FILE is opened as the document.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x build/tallywick ]; then
  echo "The Tallywick window is not built yet: only the engine and its tests exist so far." >&2
  exit 1
fi
exec build/tallywick "$@"
