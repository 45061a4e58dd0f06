#!/usr/bin/env bash
# Start-up benchmark: Velliton against a bare Qt Widgets window of the same
# size, on a private Xvfb, with the fonts this machine has.
#   bench/startup.sh [BUILD_DIR] [RUNS]
# Builds the benchmark's targets in BUILD_DIR (default: build) first.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
runs=${2:-15}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2 --target bench_startup bench_startup_velliton bench_startup_bare >/dev/null

echo "font families: $(fc-list : family | sort -u | wc -l), font files: $(fc-list | wc -l)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$top/tools/with-xvfb.sh" \
  "$build/bench/bench_startup" "$build/bench/bench_startup_velliton" "$build/bench/bench_startup_bare" "$runs"
