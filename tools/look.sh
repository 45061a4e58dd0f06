#!/usr/bin/env bash
# A look at it: screen shots of the main window (each page in front, and with
# the bad font size message open) and of a generated page in Chromium after a
# click, written to BUILD_DIR/look/. A tool for people to look at, not a test.
#   tools/look.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
out="$build/look"

[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2 --target look_at_it >/dev/null
rm -rf "$out"
mkdir -p "$out"

work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 9 -screen 0 1024x768x24 -noreset -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb "$build/tests/browser/look_at_it" "$out"
/usr/bin/python3 "$top/tests/browser/probe.py" --screenshot-dir "$out" "$out/page.html" >/dev/null
echo "wrote $out/page.png (the page after a click on its second tab)"
