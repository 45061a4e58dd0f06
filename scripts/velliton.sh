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

install_missing() {
  local wanted missing=() p
  wanted=$(packages_from "$@")
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

configure_and_build() {
  local dir=$1; shift
  cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

cmd=${1:-}
case "$cmd" in
  build)
    install_missing "$here/packages-build.txt"
    configure_and_build "$top/build"
    ;;
  run)
    install_missing "$here/packages-build.txt"
    configure_and_build "$top/build"
    if [ -x "$top/build/app/velliton" ]; then
      exec "$top/build/app/velliton"
    fi
    log "built everything; the main window is not there yet, so there is nothing to start"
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
