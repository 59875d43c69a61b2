#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo card once and starts the serial-link edition.
set -euo pipefail
cd "$(dirname "$0")"
tools/dev/setup.sh
if [ -x build/tools/cardgen/cardgen ] && [ ! -d build/demo ]; then
  build/tools/cardgen/cardgen --preset month --seed 7 --width 42 build/demo
fi
[ -d build/demo ] && echo "Demo card: $(pwd)/build/demo (choose it in the folder list)"
exec build/src/editions/Kwitownik_LIVRA "$@"
