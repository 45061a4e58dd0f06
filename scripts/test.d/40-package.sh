#!/usr/bin/env bash
# The Debian package: a Release build with Debian's hardening flags, made by
# CPack and checked by lintian; its desktop entry and AppStream data validated
# once installed; the installed program run without a display and its manual
# page found; then removed again, leaving none of its files behind.
set -euo pipefail
build="$top/build-deb"
logs="$build/package-check"
quiet=(env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)

fail() {
  printf '== package: %s\n' "$*" >&2
  exit 1
}
show_and_fail() {
  local log=$1; shift
  cat "$log" >&2
  fail "$@"
}

# The stage installs and removes the package; one that is already there is
# someone's own and is left alone.
if dpkg-query -W -f='${Status}' velliton 2>/dev/null | grep -q ' installed$'; then
  fail "a velliton package is already installed; remove it (apt-get remove velliton) to run this stage"
fi

rm -rf "$logs"
mkdir -p "$logs"

# dpkg-buildflags maps the source path out of the debug data when run from it.
cd "$top"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DVELLITON_BENCH=OFF -DVELLITON_FUZZ=OFF -DVELLITON_SANITIZE=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs" --target velliton velliton_data

rm -f "$build"/velliton_*.deb
(cd "$build" && cpack -G DEB) >"$logs/cpack" 2>&1 || show_and_fail "$logs/cpack" "cpack failed"
debs=("$build"/velliton_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single velliton_*.deb: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
printf '== package: %s\n' "$(basename "$deb")" >&2
# Dependencies come from dpkg-shlibdeps; without it CPack writes none.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package does not depend on Qt's widget library"
dpkg-deb -f "$deb" Recommends | grep -qx 'xdg-utils, qt6-translations-l10n' ||
  fail "the package does not recommend xdg-utils, its opener, and qt6-translations-l10n, Qt's own translations"

# lintian's own notice about running as root (CI is root) is no finding.
lintian --tag-display-limit 0 "$deb" 2>&1 | grep -vx 'running with root privileges is not recommended!' >"$logs/lintian" || true
if grep -q '^E: ' "$logs/lintian"; then show_and_fail "$logs/lintian" "lintian reports errors"; fi
if [ -s "$logs/lintian" ]; then
  printf '== lintian, no errors; remaining:\n' >&2
  cat "$logs/lintian" >&2
fi

# What the package holds, and which of its folders the system had before.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's#^\./#/#' -e 's#/$##' | grep -v '^/\?$' >"$logs/contents"
: >"$logs/dirs-before"
while read -r path; do
  if [ -d "$path" ]; then printf '%s\n' "$path" >>"$logs/dirs-before"; fi
done <"$logs/contents"

# Images that keep out manual pages or documents (dpkg path-exclude) would
# leave those files of the package unpacked; let ours through, as the
# system's own options come before these.
dpkg_options=()
shopt -s nullglob
excludes=$(sed -n 's/^[[:space:]]*path-exclude[[:space:]=]*//p' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null || true)
shopt -u nullglob
while read -r path; do
  [ -n "$excludes" ] || break
  while read -r pattern; do
    [ -n "$pattern" ] || continue
    # shellcheck disable=SC2053
    if [[ $path == $pattern ]]; then
      printf '== package: dpkg excludes %s (%s); installing it all the same\n' "$path" "$pattern" >&2
      dpkg_options+=(-o "DPkg::Options::=--path-include=$path")
      break
    fi
  done <<<"$excludes"
done <"$logs/contents"

# Nothing but the package itself may come in: what else apt would fetch
# would stay behind after the removal.
"${apt[@]}" -s "${dpkg_options[@]}" install "$deb" >"$logs/simulate" 2>&1 ||
  show_and_fail "$logs/simulate" "apt-get cannot install the package"
if grep '^Inst ' "$logs/simulate" | grep -qv '^Inst velliton '; then
  show_and_fail "$logs/simulate" "installing the package would bring in other packages"
fi

installed=0
cleanup() {
  if [ "$installed" = 1 ]; then "${apt[@]}" remove velliton >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT
installed=1
"${apt[@]}" "${dpkg_options[@]}" install "$deb" >"$logs/install" 2>&1 ||
  show_and_fail "$logs/install" "apt-get install failed"
dpkg -L velliton | grep -vx "/\." >"$logs/listed"

missing=0
while read -r path; do
  if [ ! -e "$path" ]; then printf '== package: not installed: %s\n' "$path" >&2; missing=1; fi
done <"$logs/contents"
[ "$missing" = 0 ] || fail "files of the package are missing after the install"

desktop=/usr/share/applications/example.velliton.Velliton.desktop
metainfo=/usr/share/metainfo/example.velliton.Velliton.metainfo.xml
desktop-file-validate "$desktop" >"$logs/desktop" 2>&1 || show_and_fail "$logs/desktop" "desktop-file-validate failed"
if grep -v '^[^:]*: hint: ' "$logs/desktop" | grep -q .; then
  show_and_fail "$logs/desktop" "desktop-file-validate complains"
fi
appstreamcli validate --no-net "$metainfo" >"$logs/appstream" 2>&1 ||
  show_and_fail "$logs/appstream" "appstreamcli validate failed"
if grep -q '^[EW]: ' "$logs/appstream"; then show_and_fail "$logs/appstream" "appstreamcli reports errors or warnings"; fi

[ "$(command -v velliton)" = /usr/bin/velliton ] || fail "velliton is not found as /usr/bin/velliton"
"${quiet[@]}" /usr/bin/velliton --version >"$logs/version" 2>&1 || show_and_fail "$logs/version" "velliton --version failed"
[ "$(cat "$logs/version")" = "Velliton ${version%-*}" ] ||
  show_and_fail "$logs/version" "velliton --version does not print Velliton ${version%-*}"

status=0
printf 'Home\nNews\n' | "${quiet[@]}" /usr/bin/velliton --write - --titles - >"$logs/page" 2>"$logs/page-errors" || status=$?
[ "$status" = 0 ] || show_and_fail "$logs/page-errors" "velliton --write - --titles - exited with $status"
grep -q 'Home' "$logs/page" && grep -q 'News' "$logs/page" || fail "the written page lacks its titles"
[ "$(grep -c $'\r$' "$logs/page")" = "$(wc -l <"$logs/page")" ] || fail "the written page has lines without CR LF"
if grep -qv '^velliton: warning: ' "$logs/page-errors"; then
  show_and_fail "$logs/page-errors" "velliton --write printed more than warnings"
fi

page=$(man -w velliton 2>"$logs/man") || show_and_fail "$logs/man" "man -w velliton finds no page"
[ "$page" = /usr/share/man/man1/velliton.1.gz ] || fail "man -w velliton gives $page"

installed=0
"${apt[@]}" remove velliton >"$logs/remove" 2>&1 ||
  show_and_fail "$logs/remove" "apt-get remove failed"
if dpkg-query -W -f='${Status}' velliton 2>/dev/null | grep -q ' installed$'; then
  fail "velliton is still installed after apt-get remove"
fi
left=0
while read -r path; do
  if grep -qxF "$path" "$logs/dirs-before"; then continue; fi
  if [ -e "$path" ] || [ -L "$path" ]; then printf '== package: left behind: %s\n' "$path" >&2; left=1; fi
done <"$logs/listed"
[ "$left" = 0 ] || fail "apt-get remove left files of the package behind"
printf '== package: built, checked, installed, run and removed cleanly\n' >&2
