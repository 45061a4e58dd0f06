#!/usr/bin/env bash
# The whole suite on the ordinary build, in a folder apart from the run
# command's build/; the benchmarks are built too, so that they keep compiling.
set -euo pipefail
build="$top/build-test"
cmake -S "$top" -B "$build" -G Ninja -DBUILD_TESTING=ON -DVELLITON_BENCH=ON -DVELLITON_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
