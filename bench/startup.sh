#!/usr/bin/env bash
# Start-up of the window: from exec to its first painted frame, under Xvfb, as the program itself
# reports it with TALLYWICK_REPORT_FIRST_PAINT set (the monotonic clock when the frame has been
# painted and handed to the display). Each run starts the real executable, waits for the report
# and ends it. Prints the fastest, the median and the slowest of RUNS runs.
# Usage: bench/startup.sh [RUNS] [BUILD] [FILE]   (defaults 20, build and no document)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh python3
runs=${1:-20}
program=$(realpath "${2:-build}")/tallywick
xvfb-run -a -s "-screen 0 1280x900x24" python3 - "$program" "$runs" "${@:3}" <<'PY'
import os, statistics, subprocess, sys, time

program, runs, arguments = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
environment = dict(os.environ, TALLYWICK_REPORT_FIRST_PAINT="1")
report = "tallywick: first paint at "
times = []
for _ in range(runs):
    start = time.monotonic_ns()
    window = subprocess.Popen([program, *arguments], stderr=subprocess.PIPE, env=environment,
                              text=True)
    for line in window.stderr:
        if line.startswith(report):
            times.append((int(line[len(report):]) - start) / 1e6)
            break
    window.kill()
    window.wait()
if len(times) < runs:
    sys.exit(f"{runs - len(times)} runs reported no first paint")
print(f"exec to first paint, {runs} runs: fastest {min(times):.1f} ms, "
      f"median {statistics.median(times):.1f} ms, slowest {max(times):.1f} ms")
PY
