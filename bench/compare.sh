#!/usr/bin/env bash
# The same loop, s = 0 + 1 + ... + (N-1), in our engine, Lua 5.4 (global and local variables),
# LuaJIT (its interpreter alone, -joff, and with its compiler), Python 3, GNU bc and plain C++
# with long double (its numbers in registers, and volatile: in memory, as ours are), and the loop
# with a call of a small user
# function in every pass in ours, Lua and Python: nanoseconds per iteration, the fastest of R
# runs of each (a shared machine only ever slows a run down), and each one's ratio to ours.
# Then recursion in ours, Lua and Python: fib(25) by its doubly recursive definition, and the
# time a recursion without end takes to be reported, in milliseconds.
# Usage: bench/compare.sh [N] [R]   (defaults 10000000 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10000000}
repeats=${2:-5}
scripts/install-deps.sh lua5.4 luajit bc python3 libbenchmark-dev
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
sed 's/long double/volatile long double/g' "$tmp/floor.cpp" >"$tmp/floor_volatile.cpp"
g++ -O2 -o "$tmp/floor_volatile" "$tmp/floor_volatile.cpp"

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

# Milliseconds of one run of a command, start-up included.
one_run_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo "scale=2; ($end - $start) / 1000000" | bc
}

lua_fib="local function fib(n) if n<2 then return n end return fib(n-1)+fib(n-2) end print(fib(25))"
python_fib="
def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)
print(fib(25))"
lua_overflow="local function f(x) return 1+f(x) end print(pcall(f, 1))"
python_overflow="
def f(x):
    return 1 + f(x)
try:
    f(1)
except RecursionError:
    print('RecursionError')"

# One table: a title, the unit, then name and figure pairs; the ratio is to the first figure.
table() {
  local title=$1 unit=$2 first=$4
  shift 2
  printf '%-30s %12s %8s\n' "$title" "$unit" "ratio"
  while [ $# -gt 0 ]; do
    printf '%-30s %12.2f %8.2f\n' "$1" "$2" "$(echo "scale=4; $2 / $first" | bc)"
    shift 2
  done
}

table "loop of $n iterations" ns/iteration \
  "Tallywick" "$(fastest build/loop_bench "$n" 2>/dev/null)" \
  "Lua 5.4, global variables" "$(fastest one_run lua5.4 -e "$lua_global")" \
  "Lua 5.4, local variables" "$(fastest one_run lua5.4 -e "$lua_local")" \
  "LuaJIT interpreter, local" "$(fastest one_run luajit -joff -e "$lua_local")" \
  "LuaJIT compiler, local" "$(fastest one_run luajit -e "$lua_local")" \
  "Python 3" "$(fastest one_run python3 -c "$python")" \
  "GNU bc" "$(fastest one_run bash -c "bc -q <<<'$bc_loop'")" \
  "C++ long double loop" "$(fastest one_run "$tmp/floor")" \
  "C++ volatile long double loop" "$(fastest one_run "$tmp/floor_volatile")"
echo
# The same loop adding f(i), a user function giving x + 1, in every pass.
table "loop calling f(x) = x + 1" ns/iteration \
  "Tallywick" "$(fastest build/loop_bench "$n" call 2>/dev/null)" \
  "Lua 5.4, local function" "$(fastest one_run lua5.4 -e "$lua_call")" \
  "LuaJIT interpreter" "$(fastest one_run luajit -joff -e "$lua_call")" \
  "LuaJIT compiler" "$(fastest one_run luajit -e "$lua_call")" \
  "Python 3" "$(fastest one_run python3 -c "$python_call")"
echo
table "fib(25)" ms \
  "Tallywick" "$(fastest build/loop_bench 25 fib 2>/dev/null)" \
  "Lua 5.4, local function" "$(fastest one_run_ms lua5.4 -e "$lua_fib")" \
  "LuaJIT interpreter" "$(fastest one_run_ms luajit -joff -e "$lua_fib")" \
  "LuaJIT compiler" "$(fastest one_run_ms luajit -e "$lua_fib")" \
  "Python 3" "$(fastest one_run_ms python3 -c "$python_fib")"
echo
# Our recursion ends at the depth we bound it to; Lua's at its C stack limit; Python's at its
# recursion limit of 1,000 calls.
table "recursion without end" ms \
  "Tallywick" "$(fastest build/loop_bench 0 overflow 2>/dev/null)" \
  "Lua 5.4, local function" "$(fastest one_run_ms lua5.4 -e "$lua_overflow")" \
  "Python 3" "$(fastest one_run_ms python3 -c "$python_overflow")"
