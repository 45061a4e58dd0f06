#!/usr/bin/env bash
# A look at it: screen shots of the main window (each page in front, and with
# the bad font size message open) and of a generated page in Chromium after a
# click, written to BUILD_DIR/look/. A tool for people to look at, not a test;
# it is built with the tests, so BUILD_DIR defaults to the test command's build.
#   tools/look.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build-test}
out="$build/look"

grep -qx 'BUILD_TESTING:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null ||
  cmake -S "$top" -B "$build" -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j 2 --target look_at_it >/dev/null
rm -rf "$out"
mkdir -p "$out"

"$top/tools/with-xvfb.sh" -screen 1024x768x24 "$build/tools/look_at_it" "$out"
/usr/bin/python3 "$top/tests/browser/probe.py" --screenshot-dir "$out" "$out/page.html" >/dev/null
echo "wrote $out/page.png (the page after a click on its second tab)"
