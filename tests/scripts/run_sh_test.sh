#!/usr/bin/env bash
# ./run.sh without a graphical display: one clear line, a non-zero exit, no
# abort, and nothing installed or built first. Needs no build.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
# Whatever would install or build leaves a mark here instead, and fails.
for tool in apt-get sudo dpkg-query cmake ninja make; do
  printf '#!/bin/sh\necho %s >> "%s/called"\nexit 1\n' "$tool" "$stubs" > "$stubs/$tool"
  chmod +x "$stubs/$tool"
done
fail() { echo "FAIL: $*"; echo "output: $out"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$stubs:$PATH" "$@" "$root/run.sh" 2>&1; }

out="$(run)"
rc=$?
[ "$rc" -ne 0 ] || fail "exit status 0"
[ "$rc" -lt 128 ] || fail "ended by a signal (exit status $rc)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "more than one line"
grep -q "needs a graphical display" <<< "$out" || fail "no word of the display"
grep -q "QT_QPA_PLATFORM=offscreen" <<< "$out" || fail "no word of the offscreen platform"
[ ! -e "$stubs/called" ] || fail "ran $(tr '\n' ' ' < "$stubs/called")before the check"

# A chosen Qt platform is no reason to stop: the set-up is reached (and stubbed).
out="$(run QT_QPA_PLATFORM=offscreen)"
[ -e "$stubs/called" ] || fail "with QT_QPA_PLATFORM=offscreen the set-up was not reached"
grep -q "needs a graphical display" <<< "$out" && fail "refused although a Qt platform was chosen"
echo "ok"
