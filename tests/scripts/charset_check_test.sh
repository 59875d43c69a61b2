#!/usr/bin/env bash
# Configuring with a compiler that cannot compile UTF-8 sources to CP1250 texts
# stops with one clear message. The compiler is the real one behind a wrapper
# that refuses -fexec-charset, as a compiler without it does.
#   charset_check_test.sh [--cmake CMAKE] [--cxx COMPILER]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake=cmake
cxx=c++
while (($#)); do
  case "$1" in
    --cmake) cmake="$2"; shift 2 ;;
    --cxx) cxx="$2"; shift 2 ;;
    *) echo "usage: $0 [--cmake CMAKE] [--cxx COMPILER]"; exit 2 ;;
  esac
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/c++" <<WRAPPER
#!/bin/sh
for a in "\$@"; do
  case "\$a" in -fexec-charset=*) echo "c++: error: unrecognized command-line option '\$a'" >&2; exit 1 ;; esac
done
exec "$cxx" "\$@"
WRAPPER
chmod +x "$tmp/c++"
out="$("$cmake" -S "$root" -B "$tmp/build" -DKW_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER="$tmp/c++" 2>&1)"
rc=$?
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }
[ "$rc" -ne 0 ] || fail "the configure went on"
grep -q "cannot compile UTF-8" <<< "$out" || fail "no word of the texts"
grep -q -- "-fexec-charset=CP1250" <<< "$out" || fail "no word of the option"
[ ! -e "$tmp/build/build.ninja" ] && [ ! -e "$tmp/build/Makefile" ] || fail "build files were written"
echo "ok"
