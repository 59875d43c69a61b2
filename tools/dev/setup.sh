#!/usr/bin/env bash
# Installs what is missing (Debian packages), then configures and builds in ./build,
# or with --sanitize (AddressSanitizer + UBSan) in ./build-sanitize.
#   tools/dev/setup.sh [--sanitize] [target...]   only the targets named, when any
# Builds with CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, else with every core.
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
          libgtest-dev libgmock-dev libjpeg62-turbo-dev
          fonts-liberation fonts-dejavu-core
          qt6-translations-l10n
          xvfb xauth poppler-utils desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" < /dev/null
fi

dir=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-sanitize
  flags+=(-DKW_SANITIZE=ON)
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
command -v ccache > /dev/null && flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" > "$dir.cmake.log" 2>&1 \
  || { cat "$dir.cmake.log"; exit 1; }
rm -f "$dir.cmake.log"
cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
