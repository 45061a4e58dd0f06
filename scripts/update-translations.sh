#!/usr/bin/env bash
# Refreshes the window's translations (translations/velliton_*.ts) from the
# sources: new texts come in unfinished, texts no longer in the sources are
# dropped. Translate the unfinished entries (Qt Linguist, or by hand in the
# .ts file: fill <translation> and remove type="unfinished"), then rebuild.
#   scripts/update-translations.sh [LANGUAGE...]   e.g. scripts/update-translations.sh de
#   scripts/update-translations.sh --check         changes nothing; fails, naming them, on texts of
#                                                  the sources not translated yet, unfinished or
#                                                  obsolete entries (the test translations_complete)
# A new language: add translations/velliton_XX.ts to the TS_FILES of
# platform/CMakeLists.txt and run this script with XX.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
find_tool() {
  local name
  for name in "$1" "/usr/lib/qt6/bin/$1"; do
    if command -v "$name" >/dev/null; then command -v "$name"; return; fi
  done
  echo "update-translations: $1 not found (apt-get install qt6-l10n-tools)" >&2
  exit 1
}
lupdate=$(find_tool lupdate)

# The window's sources only: the command line's texts stay English.
refresh() {
  (cd "$top" && "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h,ui -I . ui platform -ts "$@")
}

if [ "${1:-}" = "--check" ]; then
  lrelease=$(find_tool lrelease)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$top"/translations/velliton_*.ts "$work/"
  # Without -no-obsolete here, so that an entry the sources dropped shows.
  (cd "$top" && "$lupdate" -silent -locations none -extensions cpp,h,ui -I . ui platform -ts "$work"/velliton_*.ts)
  status=0
  for ts in "$work"/velliton_*.ts; do
    name=$(basename "$ts")
    report=$("$lrelease" "$ts" -qm "$work/${name%.ts}.qm" 2>&1) || { echo "$name: lrelease failed: $report"; status=1; continue; }
    # lrelease counts "N finished and M unfinished"; obsolete entries it leaves out silently.
    if ! grep -q ' and 0 unfinished)' <<<"$report"; then
      echo "$name: $(grep -o '([0-9]* finished and [0-9]* unfinished)' <<<"$report")"
      status=1
    fi
    todo=$(python3 - "$ts" <<'PY'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot():
    for message in context.findall('message'):
        kind = message.find('translation').get('type')
        if kind in ('unfinished', 'vanished', 'obsolete'):
            print('  %s %s: %r' % (kind, context.find('name').text, message.find('source').text))
PY
)
    if [ -n "$todo" ]; then
      printf '%s: entries to translate or drop (run scripts/update-translations.sh, then translate):\n%s\n' "$name" "$todo"
      status=1
    elif ! cmp -s "$ts" "$top/translations/$name"; then
      echo "$name: not as scripts/update-translations.sh writes it; run it"
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "translations complete: $(ls "$work"/velliton_*.ts | wc -l) languages"
  exit $status
fi

if [ $# -gt 0 ]; then
  files=()
  for language in "$@"; do files+=("translations/velliton_$language.ts"); done
else
  files=(translations/velliton_*.ts)
fi
refresh "${files[@]}"
