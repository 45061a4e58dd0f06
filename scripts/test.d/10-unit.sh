#!/usr/bin/env bash
# The whole suite on the ordinary build.
set -euo pipefail
cmake -S "$top" -B "$top/build" -G Ninja -DVELLITON_WERROR=ON >/dev/null
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
