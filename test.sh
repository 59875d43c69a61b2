#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh              the build in ./build
#   ./test.sh --sanitize   AddressSanitizer + UBSan with leak detection, in ./build-sanitize
# Further arguments go to ctest. The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs and
# ctest CTEST_PARALLEL_LEVEL tests at once (else CMAKE_BUILD_PARALLEL_LEVEL), when
# set; otherwise one per core.
set -euo pipefail
cd "$(dirname "$0")"
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-sanitize
  # Set before the build too: test discovery runs the test programs.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  tools/dev/setup.sh --sanitize
else
  tools/dev/setup.sh
fi
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 \
  --parallel "${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}" "$@"
