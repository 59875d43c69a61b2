#!/usr/bin/env bash
# The folders of src/ keep the order drawn in docs/architecture.md ("Which
# folder may include which"): a folder uses its own files and the folders of
# lower levels only, never a folder above it or beside it.
#   layers_test.sh [--root DIR] [--cmake CMAKE] [--archives DIR]
# The compiler holds every include to the libraries a folder links (each
# library's include path is its own folder and those of what it links); this
# test holds the rest to the order:
# - the links, as CMake itself records them (--graphviz of a fresh configure),
#   wherever they are written; the data core, the reader, the card walk and the card generator
#   link no Qt Widgets, Gui or PrintSupport;
# - includes: none through "..", none from a folder above or beside;
# - with --archives (a build folder): every symbol a library takes from another
#   of ours comes from a library it links, so a call through a bare declaration
#   of a function above it fails here although the programs link.
set -uo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake=cmake
archives=""
while (($#)); do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    --cmake) cmake="$2"; shift 2 ;;
    --archives) archives="$2"; shift 2 ;;
    *) echo "usage: $0 [--root DIR] [--cmake CMAKE] [--archives DIR]"; exit 2 ;;
  esac
done
src="$root/src"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

bad=0
complain() { echo "FAIL: $*"; bad=1; }

# The drawing: "core ← platform, reader ← cardview, ... ← editions".
order="$(grep -m1 '^core ←' "$root/docs/architecture.md")"
[ -n "$order" ] || { echo "FAIL: no include order in docs/architecture.md"; exit 1; }
declare -A level
n=0
IFS='|' read -ra steps <<< "${order//←/|}"
for step in "${steps[@]}"; do
  [ -n "${step// /}" ] || continue
  IFS=',' read -ra names <<< "$step"
  for name in "${names[@]}"; do
    name="${name// /}"
    [ -n "$name" ] && level[$name]=$n
  done
  n=$((n + 1))
done

# May `from` use `to`? Its own folder, or one on a lower level.
allowed() { [ "$1" = "$2" ] || [ "${level[$2]}" -lt "${level[$1]}" ]; }

for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  [ -n "${level[$folder]+x}" ] || complain "src/$folder is not in the include order of docs/architecture.md"
done

# --- Includes -------------------------------------------------------------
while IFS= read -r file; do
  rel="${file#"$src"/}"
  folder="${rel%%/*}"
  [ -n "${level[$folder]+x}" ] || continue
  lineno=0
  while IFS= read -r line; do
    lineno=$((lineno + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\">]+)[\"\>] ]] || continue
    inc="${BASH_REMATCH[1]}"
    # A relative step reaches past the include path to any folder.
    if [[ "/$inc/" == */../* || "/$inc/" == */./* ]]; then
      complain "src/$rel:$lineno: \"$inc\" is a relative include"
      continue
    fi
    quoted=0
    [[ "$line" =~ include[[:space:]]*\" ]] && quoted=1
    if ((quoted)) && [ -e "${file%/*}/$inc" ]; then
      continue   # beside the file: its own folder
    elif [ -e "$src/$inc" ]; then
      to="${inc%%/*}"
    elif ((quoted)); then
      complain "src/$rel:$lineno: \"$inc\" is no file of src/"
      continue
    else
      continue   # a system or library header
    fi
    if [ -z "${level[$to]+x}" ]; then
      complain "src/$rel:$lineno: \"$inc\" is in src/$to, which has no place in the order"
    elif ! allowed "$folder" "$to"; then
      complain "src/$rel:$lineno: $folder includes \"$inc\" from $to"
    fi
  done < "$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# --- Links, from CMake ------------------------------------------------------
if ! "$cmake" -S "$root" -B "$tmp/build" -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=OFF \
       --graphviz="$tmp/links.dot" > "$tmp/cmake.log" 2>&1; then
  cat "$tmp/cmake.log"
  echo "FAIL: the project does not configure"
  exit 1
fi
# "node3" -> "node17"  // kw_cardcheck -> kw_reader
grep -o '// [^ ]* -> [^ ]*$' "$tmp/links.dot" | awk '{print $2, $4}' | sort -u > "$tmp/edges"
[ -s "$tmp/edges" ] || complain "CMake drew no links"

# The folder of a target: kw_<folder>, or an executable added in src/<folder>.
declare -A folderOf
for f in "${!level[@]}"; do folderOf[kw_$f]=$f; done
for cm in "$src"/*/CMakeLists.txt; do
  f="$(basename "$(dirname "$cm")")"
  for t in $(grep -oE 'add_executable\([A-Za-z0-9_]+' "$cm" | cut -d'(' -f2); do folderOf[$t]=$f; done
done

while read -r from to; do
  ff="${folderOf[$from]:-}"
  tf="${folderOf[$to]:-}"
  [ -n "$ff" ] && [ -n "$tf" ] || continue
  allowed "$ff" "$tf" || complain "$from ($ff) links $to ($tf)"
done < "$tmp/edges"

# Everything a target links, directly or through others.
closure() {
  local -A seen=()
  local queue=("$1") t next
  while ((${#queue[@]})); do
    t="${queue[0]}"
    queue=("${queue[@]:1}")
    for next in $(awk -v t="$t" '$1 == t {print $2}' "$tmp/edges"); do
      [ -n "${seen[$next]+x}" ] && continue
      seen[$next]=1
      queue+=("$next")
    done
  done
  printf '%s\n' "${!seen[@]}"
}

for t in kw_core kw_reader kw_cardwalk kw_cardgen cardgen; do
  grep -q "^$t \|^[^ ]* $t$" "$tmp/edges" || complain "$t is not in CMake's link graph"
  for qt in Qt6::Widgets Qt6::Gui Qt6::PrintSupport; do
    closure "$t" | grep -qx "$qt" && complain "$t links $qt"
  done
done

# --- Symbols ------------------------------------------------------------------
if [ -n "$archives" ]; then
  : > "$tmp/defined"
  : > "$tmp/undefined"
  while IFS= read -r a; do
    lib="$(basename "$a" .a)"
    lib="${lib#lib}"
    nm -gP --defined-only "$a" 2> /dev/null | awk -v l="$lib" '$2 ~ /^[TDBRC]$/ {print $1, l}' >> "$tmp/defined"
    nm -gP --undefined-only "$a" 2> /dev/null | awk -v l="$lib" 'NF >= 2 && $2 == "U" {print $1, l}' >> "$tmp/undefined"
  done < <(find "$archives" -name 'libkw_*.a' -not -path '*/tests/*' -not -path '*/bench/*' | sort)
  [ -s "$tmp/defined" ] || complain "no libraries of ours in $archives"
  sort -u -o "$tmp/defined" "$tmp/defined"
  sort -u -o "$tmp/undefined" "$tmp/undefined"
  declare -A reach
  # symbol user owner
  join "$tmp/undefined" "$tmp/defined" | awk '$2 != $3' > "$tmp/taken"
  while read -r sym user owner; do
    if [ -z "${reach[$user]+x}" ]; then reach[$user]=" $(closure "$user" | tr '\n' ' ') "; fi
    [[ "${reach[$user]}" == *" $owner "* ]] && continue
    complain "$user takes $(c++filt "$sym") from $owner, which it does not link"
  done < "$tmp/taken"
fi

((bad)) && exit 1
echo "ok"
