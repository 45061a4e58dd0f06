#!/usr/bin/env bash
# Set-up, build, start and test Velliton on Debian 12, as root.
#   velliton.sh run    install what is missing, build, start the program
#   velliton.sh test   install what is missing, build, run every test
#   velliton.sh build  install what is missing and build only
# Idempotent: packages already there are not installed again, builds are incremental.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

log() { printf '== %s\n' "$*" >&2; }

packages_from() { grep -h -v -E '^\s*(#|$)' "$@" | tr -s ' \n' '\n'; }

# Installed packages and what they provide: a Node.js build that brings its
# own npm provides "npm" and conflicts with Debian's package of that name.
present_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
    awk '/^ii/ { $1 = ""; gsub(/\([^)]*\)/, ""); gsub(/,/, " "); for (i = 1; i <= NF; i++) print $i }'
}

install_missing() {
  local wanted present missing=() p
  wanted=$(packages_from "$@")
  present=$(present_packages)
  for p in $wanted; do
    grep -qxF "$p" <<<"$present" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Builds in the given folder; the remaining arguments go to cmake's configure
# step. Returns non-zero when either step fails.
configure_and_build() {
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$jobs"
}

# The program as the user gets it, in build/: no tests or benchmarks, so it
# needs no test library, and warnings are not errors, so that a newer compiler
# than ours still builds it. The test command builds in folders of its own
# (scripts/test.d/), so switching between the two rebuilds nothing.
build_program() {
  install_missing "$here/packages-build.txt"
  if ! configure_and_build "$top/build" -DBUILD_TESTING=OFF -DVELLITON_BENCH=OFF -DVELLITON_WERROR=OFF; then
    log "the build failed (see the messages above)"
    exit 1
  fi
}

program="$top/build/app/velliton"
cmd=${1:-}
case "$cmd" in
  build)
    build_program
    ;;
  run)
    build_program
    if [ ! -x "$program" ]; then
      log "the build succeeded but left no program at $program; nothing to start"
      exit 1
    fi
    exec "$program"
    ;;
  test)
    install_missing "$here/packages-build.txt" "$here/packages-test.txt"
    for stage in "$here"/test.d/*.sh; do
      log "stage $(basename "$stage")"
      top="$top" jobs="$jobs" bash "$stage"
    done
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
