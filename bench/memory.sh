#!/usr/bin/env bash
# The peak memory (maximum resident set) of a document of a million variables, the statements
# `v0:=0;v1:=1;...;v999999:=999999;`, in the batch mode and in the window (under Xvfb: started
# with the document, left until it has been idle for two seconds, then ended).
# Usage: bench/memory.sh [COUNT] [BUILD]   (defaults 1000000 and build)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000000}
program=$(realpath "${2:-build}")/tallywick
tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
xvfb=""

document=$tmp/variables.tlw
seq 0 $((count - 1)) | awk '{ printf "v%d:=%d;", $1, $1 }' >"$document"
echo "document: $count statements, $(stat -c %s "$document") bytes"

/usr/bin/time -f %M -o "$tmp/batch" "$program" --batch "$document" >/dev/null || true
echo "batch mode: peak $(($(tail -n 1 "$tmp/batch") / 1024)) MB"

# CPU time of a process in clock ticks, user and system.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display "$program" "$document" >/dev/null 2>&1 &
window=$!
last=-1 idle=0
while [ "$idle" -lt 4 ]; do
  sleep 0.5
  ticks=$(cpu_ticks "$window")
  if [ "$ticks" = "$last" ]; then idle=$((idle + 1)); else idle=0; fi
  last=$ticks
done
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$window/status")
kill "$window"
wait "$window" 2>/dev/null || true
echo "window: peak $((peak / 1024)) MB"
