#!/usr/bin/env bash
# Runs a command on a private Xvfb display (with -noreset, so that one client
# quitting never makes the next one fail to connect), then stops the server.
#   tools/with-xvfb.sh [-screen WxHxD] COMMAND [ARGUMENT...]
set -euo pipefail
screen=1280x1024x24
if [ "${1:-}" = "-screen" ]; then
  screen=$2
  shift 2
fi

work=$(mktemp -d)
Xvfb -displayfd 9 -screen 0 "$screen" -noreset -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
