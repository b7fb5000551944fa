#!/usr/bin/env bash
# The same loop, s = 0 + 1 + ... + (N-1), in our engine, Lua 5.4 (global and local variables),
# Python 3, GNU bc and plain C++ with long double: nanoseconds per iteration, the fastest of R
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

names=("Tallywick"
       "Lua 5.4, global variables"
       "Lua 5.4, local variables"
       "Python 3"
       "GNU bc"
       "C++ long double loop")
figures=("$(fastest build/loop_bench "$n" 2>/dev/null)"
         "$(fastest one_run lua5.4 -e "$lua_global")"
         "$(fastest one_run lua5.4 -e "$lua_local")"
         "$(fastest one_run python3 -c "$python")"
         "$(fastest one_run bash -c "bc -q <<<'$bc_loop'")"
         "$(fastest one_run "$tmp/floor")")

printf '%-30s %12s %8s\n' "loop of $n iterations" "ns/iteration" "ratio"
for i in "${!names[@]}"; do
  printf '%-30s %12.2f %8.2f\n' "${names[$i]}" "${figures[$i]}" \
    "$(echo "scale=4; ${figures[$i]} / ${figures[0]}" | bc)"
done
