#!/usr/bin/env bash
# The libFuzzer targets, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, each run for a minute after replaying its
# corpus. A finding fails the stage, and its input is copied into the
# target's corpus folder in the repository, so that every later run replays it.
set -euo pipefail
build="$top/build-fuzz"
seconds=60
targets=(fuzz_lines fuzz_str_to_int fuzz_page_text fuzz_page_reader fuzz_content)

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_TESTING=ON -DVELLITON_FUZZ=ON -DVELLITON_SANITIZE=OFF -DVELLITON_BENCH=OFF -DVELLITON_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  corpus="$top/fuzz/corpus/$target"
  work="$build/fuzz-run/$target"
  # New inputs the run finds go to a working corpus in the build folder; only
  # findings go back into the repository.
  rm -rf "$work/artifacts"
  mkdir -p "$corpus" "$work/corpus" "$work/artifacts"
  printf '== fuzzing %s for %ss\n' "$target" "$seconds" >&2
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
       -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus" >"$work/log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units)' "$work/log" >&2 || true
    continue
  fi
  failed+=("$target")
  tail -n 60 "$work/log" >&2
  for finding in "$work"/artifacts/*; do
    [ -f "$finding" ] || continue
    cp "$finding" "$corpus/"
    printf '== %s: finding kept as %s\n' "$target" "$corpus/$(basename "$finding")" >&2
  done
done

if [ ${#failed[@]} -gt 0 ]; then
  printf '== fuzzing found faults in: %s\n' "${failed[*]}" >&2
  exit 1
fi
