#!/usr/bin/env bash
# The same loop, s = 0 + 1 + ... + (N-1), in our engine, Lua 5.4 (global and local variables),
# Python 3, GNU bc and plain C++ with long double, and the loop with a call of a small user
# function in every pass in ours, Lua and Python: nanoseconds per iteration, the fastest of R
# runs of each (a shared machine only ever slows a run down), and each one's ratio to ours.
# Usage: bench/compare.sh [N] [R]   (defaults 10000000 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10000000}
repeats=${2:-5}
scripts/install-deps.sh lua5.4 bc python3 libbenchmark-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target loop_bench >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/floor.cpp" <<CPP
#include <cstdio>
int main() {
    long double s = 0;
    for (long double i = 0; i < $n; i = i + 1) s = s + i;
    std::printf("%Lg\n", s);
}
CPP
g++ -O2 -o "$tmp/floor" "$tmp/floor.cpp"

# Nanoseconds per iteration of one run of a command, start-up included.
one_run() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo "scale=2; ($end - $start) / $n" | bc
}

# The fastest of the runs of a command that prints its own figure, or of one timed from outside.
fastest() {
  local best="" figure
  for _ in $(seq "$repeats"); do
    figure=$("$@")
    if [ -z "$best" ] || [ "$(echo "$figure < $best" | bc)" = 1 ]; then best=$figure; fi
  done
  echo "$best"
}

lua_global="i=0 s=0 while i<$n do s=s+i i=i+1 end print(s)"
lua_local="local i,s=0,0 while i<$n do s=s+i i=i+1 end print(s)"
python="
i = 0
s = 0
while i < $n:
    s = s + i
    i = i + 1
print(s)"
bc_loop="i=0;s=0;while(i<$n){s=s+i;i=i+1};s"

lua_call="local function f(x) return x+1 end
local i,s=0,0 while i<$n do s=s+f(i) i=i+1 end print(s)"
python_call="
def f(x):
    return x + 1
i = 0
s = 0
while i < $n:
    s = s + f(i)
    i = i + 1
print(s)"

# One table: a title, then name and figure pairs; the ratio is to the first figure.
table() {
  local title=$1 first=$3
  shift
  printf '%-30s %12s %8s\n' "$title" "ns/iteration" "ratio"
  while [ $# -gt 0 ]; do
    printf '%-30s %12.2f %8.2f\n' "$1" "$2" "$(echo "scale=4; $2 / $first" | bc)"
    shift 2
  done
}

table "loop of $n iterations" \
  "Tallywick" "$(fastest build/loop_bench "$n" 2>/dev/null)" \
  "Lua 5.4, global variables" "$(fastest one_run lua5.4 -e "$lua_global")" \
  "Lua 5.4, local variables" "$(fastest one_run lua5.4 -e "$lua_local")" \
  "Python 3" "$(fastest one_run python3 -c "$python")" \
  "GNU bc" "$(fastest one_run bash -c "bc -q <<<'$bc_loop'")" \
  "C++ long double loop" "$(fastest one_run "$tmp/floor")"
echo
# The same loop adding f(i), a user function giving x + 1, in every pass.
table "loop calling f(x) = x + 1" \
  "Tallywick" "$(fastest build/loop_bench "$n" call 2>/dev/null)" \
  "Lua 5.4, local function" "$(fastest one_run lua5.4 -e "$lua_call")" \
  "Python 3" "$(fastest one_run python3 -c "$python_call")"
