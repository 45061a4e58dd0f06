#!/usr/bin/env bash
# Start-up benchmark: Velliton against a bare Qt Widgets window of the same
# size and such a window with one line of text, on a private Xvfb.
#   [VELLITON_BENCH_FONTS=FOLDER] bench/startup.sh [BUILD_DIR] [RUNS]
# Builds the benchmark's targets in BUILD_DIR (default: build-test, the test
# command's build) first, turning the benchmarks on there if they are off.
# Uses the fonts this machine has; VELLITON_BENCH_FONTS names a folder of
# further fonts (for instance a font package unpacked with dpkg -x) that the
# runs see as if they were installed, through a private fontconfig file that
# adds the folder to the system's configuration. Nothing outside a temporary
# folder is changed, and other programs do not see those fonts.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build-test}
runs=${2:-15}

grep -qx 'VELLITON_BENCH:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null ||
  cmake -S "$top" -B "$build" -G Ninja -DVELLITON_BENCH=ON >/dev/null
cmake --build "$build" -j 2 --target bench_startup bench_startup_velliton bench_startup_bare >/dev/null

if [ -n "${VELLITON_BENCH_FONTS:-}" ]; then
  fonts=$(cd "$VELLITON_BENCH_FONTS" && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The folder's cache is built here first, so that no run pays for it.
  cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/cache</cachedir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$fonts</dir>
</fontconfig>
EOF
  export FONTCONFIG_FILE="$work/fonts.conf"
  fc-cache "$fonts"
fi

echo "font families: $(fc-list : family | sort -u | wc -l), font files: $(fc-list | wc -l)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$top/tools/with-xvfb.sh" \
  "$build/bench/bench_startup" "$build/bench/bench_startup_velliton" "$build/bench/bench_startup_bare" "$runs"
