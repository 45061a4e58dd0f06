#!/usr/bin/env bash
# Configured with tests off, as the run command does it, the project holds the
# program alone and looks for no test library: with GoogleTest, Google
# Benchmark and Qt's Test module made unfindable, configuring still succeeds,
# and no target of the tests, benchmarks, screen-shot tool or fuzz targets is there.
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cmake -S "$source" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$work/configure.log" 2>&1; then
  echo "FAIL configuring with tests off and no test library:"
  cat "$work/configure.log"
  exit 1
fi
outputs=$(ninja -C "$work/build" -t targets all | sed 's/: .*//')
if ! grep -qx 'app/velliton' <<<"$outputs"; then
  echo "FAIL the program is not among the outputs"
  exit 1
fi
extra=$(grep -E '^(tests|bench|fuzz|tools)/' <<<"$outputs")
if [ -n "$extra" ]; then
  printf 'FAIL outputs besides the program:\n%s\n' "$(head -n 20 <<<"$extra")"
  exit 1
fi
echo "configured with tests off: the program alone, no test library looked for"
