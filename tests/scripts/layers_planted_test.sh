#!/usr/bin/env bash
# The layers test catches every way upward planted in a copy of the tree: a
# link written in the top-level CMakeLists; a call through a bare declaration
# of a function of the window layer made from the reader (its object added to
# a copy of the reader's library); and, compiled in a build of the copy, a
# header of a higher folder read by the reader, one object for each way of
# writing it: through "..", a macro holding "..", a path through the reader's
# include root, an absolute path, and a macro include of the higher folder's
# inline code through an include folder added to the reader; the higher
# header copied into the reader's include root at configure time and its
# inline code used from the reader; and a reader header and a card-view
# header that read the higher header through a macro and are included by
# sales alone. An include of a folder the library does not link, plain or
# through a macro, in a file the library compiles, is the compiler's to
# refuse.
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
fail() { echo "FAIL: $*"; echo "--- the layers test said:"; cat "$tmp/out" 2> /dev/null; exit 1; }

copy="$tmp/tree"
mkdir -p "$copy/docs" "$tmp/archives"
cp -r "$root/CMakeLists.txt" "$root/cmake" "$root/src" "$root/tools" "$root/bench" "$copy/"
cp "$root/docs/architecture.md" "$copy/docs/"
for lib in core platform reader; do
  cp "$(find "$build/src/$lib" -maxdepth 1 -name "libkw_$lib.a")" "$tmp/archives/" || fail "no kw_$lib in $build"
done

# A link upward.
echo 'target_link_libraries(kw_platform PRIVATE kw_reports)' >> "$copy/CMakeLists.txt"

# A call through a bare declaration.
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

# A higher folder's inline code, and the reader reading it.
printf '#pragma once\ninline int kwPlantedInline() { return 7; }\n' > "$copy/src/sales/kw_planted.h"
declare -A way=(
  [labels]='#include "../sales/kw_planted.h"'
  [header]='#define KW_PLANTED "../sales/kw_planted.h"
#include KW_PLANTED'
  [day_folders]='#include "reader/../sales/kw_planted.h"'
  [print_width]="#include <$copy/src/sales/kw_planted.h>"
  [loop_progress]='#define KW_PLANTED <sales/kw_planted.h>
#include KW_PLANTED
int kwPlantedUse() { return kwPlantedInline(); }'
)
echo 'target_include_directories(kw_reader PRIVATE ${PROJECT_SOURCE_DIR}/src)' >> "$copy/src/reader/CMakeLists.txt"
objects=()
for f in "${!way[@]}"; do
  printf '\n%s\n' "${way[$f]}" >> "$copy/src/reader/$f.cpp"
  objects+=(--target "src/reader/CMakeFiles/kw_reader.dir/$f.cpp.o")
done

# The higher header copied into the reader's include root at configure time,
# its inline code used from the reader.
echo 'configure_file(${PROJECT_SOURCE_DIR}/src/sales/kw_planted.h ${PROJECT_BINARY_DIR}/include/kw_reader/kw_planted.h COPYONLY)' \
  >> "$copy/src/reader/CMakeLists.txt"
printf '\n#include <kw_planted.h>\nint kwPlantedCopyUse() { return kwPlantedInline(); }\n' >> "$copy/src/reader/text_routines.cpp"
objects+=(--target src/reader/CMakeFiles/kw_reader.dir/text_routines.cpp.o)

# A reader header and a card-view header that read the higher header through
# a macro, included by sales only: sales' objects may read them all. (With the
# include folder added to the reader above, the reader's finds it.)
for f in reader cardview; do
  printf '#pragma once\n#define KW_PLANTED_SALES <sales/kw_planted.h>\n#include KW_PLANTED_SALES\n' \
    > "$copy/src/$f/kw_planted_sales.h"
  printf '\n#include "%s/kw_planted_sales.h"\n' "$f" >> "$copy/src/sales/documents.cpp"
done
printf 'int kwPlantedSalesUse() { return kwPlantedInline(); }\n' >> "$copy/src/sales/documents.cpp"

command -v ninja > /dev/null || fail "the planted build needs ninja"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
"$cmake" -S "$copy" -B "$tmp/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
  -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=OFF > "$tmp/out" 2>&1 || fail "the copy does not configure"
"$cmake" --build "$tmp/build" "${objects[@]}" > "$tmp/out" 2>&1 || fail "the planted includes do not compile"
# The sales source is compiled by its own command: through the build it would
# wait for the libraries the upward link above ties into a cycle.
sales="$(sed -n 's/^  "command": "\(.*\/src\/sales\/documents\.cpp\)",$/\1/p' "$tmp/build/compile_commands.json")"
[ -n "$sales" ] || fail "no compile command for src/sales/documents.cpp"
(cd "$tmp/build" && eval "$sales -fsyntax-only") > "$tmp/out" 2>&1 || fail "the sales source with the planted headers does not compile"

bash "$root/tests/scripts/layers_test.sh" --root "$copy" --cmake "$cmake" --archives "$tmp/archives" \
  --build "$tmp/build" > "$tmp/out" 2>&1
[ $? -ne 0 ] || fail "the planted faults passed"
grep -q "kw_platform (platform) links kw_reports (reports)" "$tmp/out" || fail "the link in the top-level CMakeLists passed"
grep -q "kw_reader takes plat::OwnerYesNo(.*) from kw_platform" "$tmp/out" || fail "the call through a bare declaration passed"
grep -q 'src/reader/labels.cpp:[0-9]*: "../sales/kw_planted.h" is a relative include' "$tmp/out" \
  || fail "the include through .. passed as written"
for f in "${!way[@]}"; do
  grep -q "kw_reader.dir/$f.cpp.o read src/sales/kw_planted.h, which kw_reader may not see" "$tmp/out" \
    || fail "the compiler's read of src/sales/kw_planted.h in $f.cpp passed: ${way[$f]}"
done
grep -q "kw_reader includes from $copy/src, which holds every folder of src/" "$tmp/out" \
  || fail "the include folder added to kw_reader passed"
grep -q "the include root of kw_reader holds kw_planted.h" "$tmp/out" \
  || fail "the copy in the reader's include root passed as a file of the root"
grep -q "kw_reader.dir/text_routines.cpp.o read $tmp/build/include/kw_reader/kw_planted.h, a file of the build folder" "$tmp/out" \
  || fail "the reader's read of the copy in its include root passed"
grep -q "src/reader/kw_planted_sales.h opens src/sales/kw_planted.h with the include folders of kw_reader" "$tmp/out" \
  || fail "the reader header reading the higher header through a macro, included by sales only, passed"
grep -q "src/cardview/kw_planted_sales.h:[0-9]*: with the include folders of kw_cardview: sales/kw_planted.h: No such file" "$tmp/out" \
  || fail "the card-view header reading the higher header through a macro, included by sales only, passed"
echo "ok"
