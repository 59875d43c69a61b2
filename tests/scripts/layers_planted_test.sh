#!/usr/bin/env bash
# The layers test catches what an earlier one let through, each planted in a
# copy of the tree: a link upward written in the top-level CMakeLists, an
# include through "..", and a call through a bare declaration of a function of
# the window layer made from the reader (its object added to a copy of the
# reader's library). An include through a macro, or any include of a folder
# the library does not link, is the compiler's to refuse.
#   layers_planted_test.sh --cmake CMAKE --archives BUILD_DIR --cxx COMPILER
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake=cmake
build=""
cxx=c++
while (($#)); do
  case "$1" in
    --cmake) cmake="$2"; shift 2 ;;
    --archives) build="$2"; shift 2 ;;
    --cxx) cxx="$2"; shift 2 ;;
    *) echo "usage: $0 --cmake CMAKE --archives BUILD_DIR --cxx COMPILER"; exit 2 ;;
  esac
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; echo "--- the layers test said:"; cat "$tmp/out"; exit 1; }

copy="$tmp/tree"
mkdir -p "$copy/docs" "$tmp/archives"
cp -r "$root/CMakeLists.txt" "$root/cmake" "$root/src" "$root/tools" "$copy/"
cp "$root/docs/architecture.md" "$copy/docs/"
for lib in core platform reader; do
  cp "$(find "$build/src/$lib" -maxdepth 1 -name "libkw_$lib.a")" "$tmp/archives/" || fail "no kw_$lib in $build"
done

echo 'target_link_libraries(kw_platform PRIVATE kw_reports)' >> "$copy/CMakeLists.txt"
printf '\n#include "../platform/form.h"\n' >> "$copy/src/reader/labels.cpp"
cat > "$tmp/planted.cpp" <<'CPP'
#include <string_view>
namespace plat {
class TForm;
bool OwnerYesNo(const TForm& owner, std::string_view text);
}  // namespace plat
bool kwPlanted(const plat::TForm& f) { return plat::OwnerYesNo(f, "?"); }
CPP
"$cxx" -std=c++20 -c "$tmp/planted.cpp" -o "$tmp/planted.o" || fail "the planted call does not compile"
ar rs "$tmp/archives/libkw_reader.a" "$tmp/planted.o" 2> /dev/null || fail "cannot add to the reader's library"

bash "$root/tests/scripts/layers_test.sh" --root "$copy" --cmake "$cmake" --archives "$tmp/archives" > "$tmp/out" 2>&1
[ $? -ne 0 ] || fail "the planted faults passed"
grep -q "kw_platform (platform) links kw_reports (reports)" "$tmp/out" || fail "the link in the top-level CMakeLists passed"
grep -q 'src/reader/labels.cpp:[0-9]*: "../platform/form.h" is a relative include' "$tmp/out" || fail "the include through .. passed"
grep -q "kw_reader takes plat::OwnerYesNo(.*) from kw_platform" "$tmp/out" || fail "the call through a bare declaration passed"
echo "ok"
