#!/usr/bin/env bash
# The same loop, s = 0 + 1 + ... + (N-1), in our engine, Lua 5.4 (global and local variables),
# Python 3, GNU bc and plain C++ with long double: nanoseconds per iteration, and each one's
# ratio to ours. Usage: bench/compare.sh [N]   (default 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10000000}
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

# Prints nanoseconds per iteration of a command that runs the loop.
per_iteration() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo "scale=2; ($end - $start) / $n" | bc
}

ours=$(build/loop_bench "$n")
declare -A results=(
  ["Lua 5.4, global variables"]=$(per_iteration lua5.4 -e "i=0 s=0 while i<$n do s=s+i i=i+1 end print(s)")
  ["Lua 5.4, local variables"]=$(per_iteration lua5.4 -e "local i,s=0,0 while i<$n do s=s+i i=i+1 end print(s)")
  ["Python 3"]=$(per_iteration python3 -c "
i = 0
s = 0
while i < $n:
    s = s + i
    i = i + 1
print(s)")
  ["GNU bc"]=$(per_iteration bc -q <<<"i=0;s=0;while(i<$n){s=s+i;i=i+1};s")
  ["C++ long double loop"]=$(per_iteration "$tmp/floor")
)

printf '%-28s %12s %10s\n' "loop of $n iterations" "ns/iteration" "ratio"
printf '%-28s %12s %10s\n' "Tallywick" "$ours" "1.00"
for name in "Lua 5.4, global variables" "Lua 5.4, local variables" "Python 3" "GNU bc" \
            "C++ long double loop"; do
  printf '%-28s %12s %10s\n' "$name" "${results[$name]}" "$(echo "scale=2; ${results[$name]} / $ours" | bc)"
done
