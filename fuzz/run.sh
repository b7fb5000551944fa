#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them.
#   fuzz/run.sh fuzz_engine|fuzz_cycle|fuzz_literals [SECONDS]
# New inputs gather in fuzz/findings/TARGET/ (not committed); crashes are written there too.
# An input that found something goes into fuzz/corpus/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run.sh fuzz_engine|fuzz_cycle|fuzz_literals [SECONDS]}
seconds=${2:-600}
scripts/install-deps.sh clang
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLYWICK_FUZZ=ON -DTALLYWICK_SANITIZE=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "$target"
corpus=${target#fuzz_}
work=fuzz/findings/$target
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
build-fuzz/"$target" "$work" "fuzz/corpus/$corpus" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=4096 -max_len=4096 -artifact_prefix="$work/"
