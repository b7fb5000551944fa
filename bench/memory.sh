#!/usr/bin/env bash
# The peak memory (maximum resident set) of a document of a million variables, the statements
# `v0:=0;v1:=1;...;v999999:=999999;`, in the batch mode and in the window (under Xvfb: started
# with the document, left until it has been idle for two seconds, then ended).
# Usage: bench/memory.sh [COUNT] [BUILD]   (defaults 1000000 and build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh time
count=${1:-1000000}
program=$(realpath "${2:-build}")/tallywick
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

document=$tmp/variables.tlw
seq 0 $((count - 1)) | awk '{ printf "v%d:=%d;", $1, $1 }' >"$document"
echo "document: $count statements, $(stat -c %s "$document") bytes"

/usr/bin/time -f %M -o "$tmp/batch" "$program" --batch "$document" >/dev/null || true
echo "batch mode: peak $(($(tail -n 1 "$tmp/batch") / 1024)) MB"

# The window's peak, read once its CPU time (user and system, in clock ticks) has stood still
# for four looks half a second apart.
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$1" "$2" >/dev/null 2>&1 &
  window=$!
  last=-1 idle=0
  while [ "$idle" -lt 4 ]; do
    sleep 0.5
    ticks=$(awk "{ print \$14 + \$15 }" "/proc/$window/stat")
    if [ "$ticks" = "$last" ]; then idle=$((idle + 1)); else idle=0; fi
    last=$ticks
  done
  peak=$(awk "/VmHWM/ { print \$2 }" "/proc/$window/status")
  kill "$window"
  echo "window: peak $((peak / 1024)) MB"
' window "$program" "$document"
