#!/usr/bin/env bash
# Installs what is missing, builds the serial-link edition and the card generator,
# makes the demo card once and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
# Before any installing or building: without a display the program cannot show a window.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: Kwitownik needs a graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set); for a look without one, use QT_QPA_PLATFORM=offscreen ./run.sh" >&2
  exit 1
fi
tools/dev/setup.sh Kwitownik_LIVRA cardgen
if [ ! -d build/demo ]; then
  build/tools/cardgen/cardgen --preset month --seed 7 --width 42 build/demo
fi
card=build/demo/ABC_12345678.002
[ -d "$card" ] && echo "Demo card: $(pwd)/$card (choose this card folder; README.md says which folder each window takes)"
exec build/src/editions/Kwitownik_LIVRA "$@"
