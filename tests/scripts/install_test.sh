#!/usr/bin/env bash
# `cmake --install BUILD --prefix P` puts exactly the two programs, a desktop
# entry for each and their pictures under P, and every entry passes
# desktop-file-validate and names an installed program and picture.
#   install_test.sh BUILD
set -uo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v desktop-file-validate > /dev/null || fail "desktop-file-validate is missing (package desktop-file-utils)"

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "install failed"; }
rm -f "$prefix.log"

expected="bin/Kwitownik_LIVRA
bin/Kwitownik_VORLAN
share/applications/Kwitownik_LIVRA.desktop
share/applications/Kwitownik_VORLAN.desktop
share/icons/hicolor/24x24/apps/kwitownik-livra.png
share/icons/hicolor/24x24/apps/kwitownik-vorlan.png"
found="$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's#^\./##' | LC_ALL=C sort)"
[ "$found" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$found") | tr '\n' ' ')"

for program in Kwitownik_LIVRA Kwitownik_VORLAN; do
  entry="$prefix/share/applications/$program.desktop"
  out="$(desktop-file-validate "$entry" 2>&1)" || fail "$program.desktop: $out"
  [ -x "$prefix/bin/$program" ] || fail "$program is not an executable"
  exec_line="$(grep '^Exec=' "$entry")"
  [ "$exec_line" = "Exec=\"$prefix/bin/$program\"" ] || fail "$program.desktop: $exec_line"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  [ -f "$prefix/share/icons/hicolor/24x24/apps/$icon.png" ] || fail "$program.desktop: no picture $icon"
  grep -q "^Name=$program$" "$entry" || fail "$program.desktop: no name"
done
echo "ok"
