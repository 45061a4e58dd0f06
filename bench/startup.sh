#!/usr/bin/env bash
# Start-up benchmark: Velliton against a bare Qt Widgets window of the same
# size, under a private Xvfb, with the fonts this machine has.
#   bench/startup.sh [BUILD_DIR] [RUNS]
# Builds the benchmark's targets in BUILD_DIR (default: build) first.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
runs=${2:-15}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2 --target bench_startup bench_startup_velliton bench_startup_bare >/dev/null

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -noreset -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

echo "font families: $(fc-list : family | sort -u | wc -l), font files: $(fc-list | wc -l)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb \
  "$build/bench/bench_startup" "$build/bench/bench_startup_velliton" "$build/bench/bench_startup_bare" "$runs"
