#!/usr/bin/env bash
# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (with LeakSanitizer). Any report fails the run:
# UBSan stops at its first report (-fno-sanitize-recover), ASan at its first
# error, and LeakSanitizer fails a test that leaks. Reports also go to files,
# so that one from a process whose exit status nobody checks fails the run
# too. The browser test only drives Chromium and is left to the ordinary build.
set -euo pipefail
build="$top/build-asan"

cmake -S "$top" -B "$build" -G Ninja -DBUILD_TESTING=ON -DVELLITON_SANITIZE=ON -DVELLITON_FUZZ=OFF -DVELLITON_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

# The sanitizers' options are a list split at blanks and colons, so the
# reports go to a folder whose path has neither, wherever the checkout is.
reports=$(mktemp -d /tmp/velliton-sanitizer-XXXXXX)
trap 'rm -rf "$reports"' EXIT
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE browser || status=$?

for report in "$reports"/*; do
  [ -f "$report" ] || continue
  printf '== sanitizer report %s\n' "$report" >&2
  cat "$report" >&2
  status=1
done
exit "$status"
