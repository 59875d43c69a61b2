#!/usr/bin/env bash
# `cmake --install BUILD --prefix P` puts exactly the two programs, a desktop
# entry for each and their pictures under P (every usual size, each PNG as
# large as its folder says, and a scalable SVG), and every entry passes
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

sizes="16 22 24 32 48 64 128 256"
expected="$( {
  printf '%s\n' bin/Kwitownik_LIVRA bin/Kwitownik_VORLAN \
    share/applications/Kwitownik_LIVRA.desktop share/applications/Kwitownik_VORLAN.desktop
  for icon in kwitownik-livra kwitownik-vorlan; do
    for size in $sizes; do echo "share/icons/hicolor/${size}x${size}/apps/$icon.png"; done
    echo "share/icons/hicolor/scalable/apps/$icon.svg"
  done
} | LC_ALL=C sort)"
found="$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's#^\./##' | LC_ALL=C sort)"
[ "$found" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$found") | tr '\n' ' ')"

for program in Kwitownik_LIVRA Kwitownik_VORLAN; do
  entry="$prefix/share/applications/$program.desktop"
  out="$(desktop-file-validate "$entry" 2>&1)" || fail "$program.desktop: $out"
  [ -x "$prefix/bin/$program" ] || fail "$program is not an executable"
  exec_line="$(grep '^Exec=' "$entry")"
  [ "$exec_line" = "Exec=\"$prefix/bin/$program\"" ] || fail "$program.desktop: $exec_line"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  for size in $sizes; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "$program.desktop: no picture $icon at ${size}x${size}"
    # Width and height, big-endian, at bytes 16 to 23 of the PNG header.
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$png is no PNG"
    dims="$(od -An -j16 -N8 -tu1 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')"
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
  done
  svg="$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
  grep -q "<svg" "$svg" || fail "$program.desktop: no scalable picture $icon"
  grep -q "^Name=$program$" "$entry" || fail "$program.desktop: no name"
done
echo "ok"
