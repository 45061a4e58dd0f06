#!/usr/bin/env bash
# Every text of the window's sources is translated in every language, with no
# unfinished or obsolete entry (scripts/update-translations.sh --check); and
# that check does fail, naming the entry, on a copy of the sources with a new
# text nobody translated and on one whose .ts keeps a text the sources dropped.
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! bash "$source/scripts/update-translations.sh" --check >"$work/check.log" 2>&1; then
  echo "FAIL the translations are not complete:"
  cat "$work/check.log"
  exit 1
fi

copy_sources() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$source/scripts" "$source/ui" "$source/platform" "$source/translations" "$work/tree/"
}
expect_failure() {
  local what=$1 expected=$2
  if bash "$work/tree/scripts/update-translations.sh" --check >"$work/check.log" 2>&1; then
    echo "FAIL the check passes with $what"
    exit 1
  fi
  if ! grep -qF -- "$expected" "$work/check.log"; then
    echo "FAIL the check does not name $what ($expected):"
    cat "$work/check.log"
    exit 1
  fi
}

copy_sources
printf '\nvoid untranslatedForTheTest() { velliton::TMain::tr("A text nobody translated"); }\n' >>"$work/tree/ui/fMain.cpp"
expect_failure "a new text" "unfinished velliton::TMain: 'A text nobody translated'"

copy_sources
python3 - "$work/tree/translations/velliton_fr.ts" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding='utf-8').read()
entry = ('    <message>\n        <source>A text the sources dropped</source>\n'
         '        <translation>Un texte disparu</translation>\n    </message>\n')
text = text.replace('<name>velliton::TMain</name>\n', '<name>velliton::TMain</name>\n' + entry, 1)
open(path, 'w', encoding='utf-8').write(text)
PY
expect_failure "an obsolete entry" "vanished velliton::TMain: 'A text the sources dropped'"

echo "translations complete; the check names a new text and an obsolete entry"
