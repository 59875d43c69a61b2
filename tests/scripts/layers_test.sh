#!/usr/bin/env bash
# Every include of a file in src/ and every kw_* library a src/ folder links keeps
# the order drawn in docs/architecture.md ("Which folder may include which"):
# a folder uses its own files and the folders of lower levels only, never a
# folder above it or beside it. Needs no build.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
src="$root/src"

# The drawing: "platform ← reader ← reports, cardcheck, ... ← editions".
order="$(grep -m1 '^platform ←' "$root/docs/architecture.md")"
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

bad=0
complain() { echo "FAIL: $*"; bad=1; }

# May `from` use `to`? Its own folder, or one on a lower level.
allowed() { [ "$1" = "$2" ] || [ "${level[$2]}" -lt "${level[$1]}" ]; }

for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  [ -n "${level[$folder]+x}" ] || complain "src/$folder is not in the include order of docs/architecture.md"
done

while IFS= read -r file; do
  rel="${file#"$src"/}"
  folder="${rel%%/*}"
  [ -n "${level[$folder]+x}" ] || continue
  lineno=0
  while IFS= read -r line; do
    lineno=$((lineno + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\">]+)[\"\>] ]] || continue
    inc="${BASH_REMATCH[1]}"
    quoted=0
    [[ "$line" =~ include[[:space:]]*\" ]] && quoted=1
    # A quoted name is looked for beside the file first, then from src/.
    target=""
    if ((quoted)) && [ -e "${file%/*}/$inc" ]; then
      target="${file%/*}/$inc"
    elif [ -e "$src/$inc" ]; then
      target="$src/$inc"
    elif ((quoted)); then
      complain "src/$rel:$lineno: \"$inc\" is no file of src/"
      continue
    else
      continue   # a system or library header
    fi
    [[ "$target" == */../* || "$target" == */./* ]] && target="$(realpath -ms "$target")"
    case "$target" in
      "$src"/*) ;;
      *) complain "src/$rel:$lineno: \"$inc\" lies outside src/"; continue ;;
    esac
    to="${target#"$src"/}"
    to="${to%%/*}"
    if [ -z "${level[$to]+x}" ]; then
      complain "src/$rel:$lineno: \"$inc\" is in src/$to, which has no place in the order"
    elif ! allowed "$folder" "$to"; then
      complain "src/$rel:$lineno: $folder includes \"$inc\" from $to"
    fi
  done < "$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# The libraries link in the same order (kw_reader is src/reader).
for cm in "$src"/*/CMakeLists.txt; do
  folder="$(basename "$(dirname "$cm")")"
  [ -n "${level[$folder]+x}" ] || continue
  for lib in $(grep -o '\bkw_[a-z]*' "$cm" | sort -u); do
    to="${lib#kw_}"
    [ -n "${level[$to]+x}" ] || continue
    allowed "$folder" "$to" || complain "src/$folder/CMakeLists.txt: $folder links $lib"
  done
done

((bad)) && exit 1
echo "ok"
