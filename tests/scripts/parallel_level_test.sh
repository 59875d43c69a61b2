#!/usr/bin/env bash
# tools/dev/setup.sh and ./test.sh run as many jobs as CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL say when they are set, one per core when not. The
# scripts run on a copy with cmake, ctest and the package query stubbed, so
# nothing is installed or built. Needs no build.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/stubs" "$tmp/tree/tools/dev" "$tmp/tree/build"
cp "$root/test.sh" "$tmp/tree/"
cp "$root/tools/dev/setup.sh" "$tmp/tree/tools/dev/"
printf '#!/bin/sh\necho "install ok installed"\n' > "$tmp/stubs/dpkg-query"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$tmp" > "$tmp/stubs/$tool"
done
chmod +x "$tmp/stubs/"*
fail() { echo "FAIL: $*"; cat "$tmp/calls" 2>/dev/null; exit 1; }
# The jobs of the last build and of the last test run.
run() {
  rm -f "$tmp/calls"
  env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$tmp/stubs:$PATH" "$@" "$tmp/tree/test.sh" \
    > /dev/null 2>&1 || fail "test.sh failed with $*"
  build="$(grep -o -- '--build build --parallel [0-9]*' "$tmp/calls" | awk '{print $4}')"
  tests="$(grep '^ctest' "$tmp/calls" | grep -o -- '--parallel [0-9]*' | awk '{print $2}')"
}
cores="$(nproc)"

run
[ "$build" = "$cores" ] || fail "build with $build jobs, not one per core ($cores)"
[ "$tests" = "$cores" ] || fail "tests with $tests jobs, not one per core ($cores)"
run CMAKE_BUILD_PARALLEL_LEVEL=3
[ "$build" = 3 ] || fail "build with $build jobs under CMAKE_BUILD_PARALLEL_LEVEL=3"
[ "$tests" = 3 ] || fail "tests with $tests jobs under CMAKE_BUILD_PARALLEL_LEVEL=3"
run CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=2
[ "$build" = 3 ] || fail "build with $build jobs under CMAKE_BUILD_PARALLEL_LEVEL=3"
[ "$tests" = 2 ] || fail "tests with $tests jobs under CTEST_PARALLEL_LEVEL=2"
run CTEST_PARALLEL_LEVEL=2
[ "$build" = "$cores" ] || fail "build with $build jobs, not one per core, under CTEST_PARALLEL_LEVEL=2"
[ "$tests" = 2 ] || fail "tests with $tests jobs under CTEST_PARALLEL_LEVEL=2"
echo "ok"
