#!/usr/bin/env bash
# "velliton.sh run" on a tree whose build fails, and on one whose build makes
# no program: each says what happened and exits non-zero, starting nothing.
# The second tree's configure also fails unless run turns tests and benchmarks off.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

try() {
  local name=$1 cmakelists=$2 expected=$3 tree="$work/$1"
  mkdir -p "$tree/scripts"
  cp "$script" "$tree/scripts/velliton.sh"
  echo cmake >"$tree/scripts/packages-build.txt"
  printf '%s\n' "$cmakelists" >"$tree/CMakeLists.txt"
  local errors status
  errors=$(bash "$tree/scripts/velliton.sh" run 2>&1 >/dev/null)
  status=$?
  if [ "$status" -eq 0 ] || ! grep -qF -- "$expected" <<<"$errors"; then
    printf 'FAIL %s: status %s, output:\n%s\n' "$name" "$status" "$errors"
    failures=$((failures + 1))
  fi
}

try build-fails 'cmake_minimum_required(VERSION 3.25)
project(Broken LANGUAGES NONE)
message(FATAL_ERROR "broken on purpose")' "== the build failed (see the messages above)"

try no-program 'cmake_minimum_required(VERSION 3.25)
project(Empty LANGUAGES NONE)
if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING OR NOT DEFINED VELLITON_BENCH OR VELLITON_BENCH)
  message(FATAL_ERROR "run configured with tests or benchmarks")
endif()' "== the build succeeded but left no program at $work/no-program/build/app/velliton"

[ "$failures" -eq 0 ] && echo "velliton.sh run: both cases passed"
exit "$failures"
