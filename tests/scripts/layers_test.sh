#!/usr/bin/env bash
# The folders of src/ keep the order drawn in docs/architecture.md ("Which
# folder may include which"): a folder uses its own files and the folders of
# lower levels only, never a folder above it or beside it.
#   layers_test.sh [--root DIR] [--cmake CMAKE] [--archives DIR] [--build DIR]
# Checked here:
# - the links, as CMake itself records them (--graphviz of a fresh configure),
#   wherever they are written; the data core, the reader, the card walk, the
#   card generator and the card-check bench driver link no Qt Widgets, Gui or
#   PrintSupport;
# - includes as written: none through "..", none from a folder above or beside;
# - with --build (a build folder): what the compiler read, whatever the
#   include looked like (a macro, "..", a path through an include root, an
#   absolute path, an include folder added to a target): every header of src/
#   in its dependency records (ninja's, or the -MD files of other generators)
#   and in the compiler's own list when the command of each object built is run
#   again with -M, each path resolved through links and "..", lies in a folder the target may
#   see: its own and those of the libraries it links that are lower in the
#   order. The include folders of its compile commands (compile_commands.json)
#   reach no further, and the targets without widgets read no Qt Widgets, Gui
#   or PrintSupport header. No file of the build folder is read but an
#   object's own source (an embedded file): a copy there is read as ours.
#   Each include root of the build holds one link, to its library's folder,
#   and nothing else. Each file of src/ is held to the include folders of its
#   own folder, whoever includes it: all files of a folder are read again with
#   the command of an object of that folder (-E -H), and every file each one
#   opens is found there and lies in a folder its own folder may see;
# - with --archives (a build folder): every symbol a library takes from another
#   of ours comes from a library it links, so a call through a bare declaration
#   of a function above it fails here although the programs link.
set -uo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/../.." && pwd)"
cmake=cmake
archives=""
build=""
while (($#)); do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    --cmake) cmake="$2"; shift 2 ;;
    --archives) archives="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--root DIR] [--cmake CMAKE] [--archives DIR] [--build DIR]"; exit 2 ;;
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
if ! "$cmake" -S "$root" -B "$tmp/build" -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=ON \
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

noWidgets=(kw_core kw_reader kw_cardwalk kw_cardgen cardgen kw_bench_cardcheck)
for t in "${noWidgets[@]}"; do
  grep -q "^$t \|^[^ ]* $t$" "$tmp/edges" || complain "$t is not in CMake's link graph"
  for qt in Qt6::Widgets Qt6::Gui Qt6::PrintSupport; do
    closure "$t" | grep -qx "$qt" && complain "$t links $qt"
  done
done

# --- What the compiler read --------------------------------------------------
# The folders of src/ a target may see: its own, and those of the libraries it
# links that lie lower in the order (an upward link is named above). Targets
# CMake did not draw (the tests) are not held to it.
declare -A known sees
while read -r from to; do known[$from]=1; known[$to]=1; done < "$tmp/edges"
maysee() {
  local t="$1" f="$2" own="${folderOf[$1]:-}" l
  [ "$own" = "$f" ] && return 0
  if [ -z "${sees[$t]+x}" ]; then
    sees[$t]=" "
    for l in $(closure "$t"); do [ -n "${folderOf[$l]:-}" ] && sees[$t]+="${folderOf[$l]} "; done
  fi
  [[ "${sees[$t]}" == *" $f "* ]] || return 1
  [ -z "$own" ] || allowed "$own" "$f"
}

if [ -n "$build" ]; then
  buildR="$(realpath -e "$build")" || { echo "FAIL: no build folder $build"; exit 1; }
  srcR="$(realpath -e "$src")"
  rootR="$(realpath -e "$root")"
  [ -s "$buildR/compile_commands.json" ] || complain "no compile_commands.json in $build"

  # The compile commands: object <TAB> folder <TAB> command (JSON escapes undone).
  sed -n 's/^  "directory": "\(.*\)",$/D\t\1/p; s/^  "command": "\(.*\)",$/C\t\1/p' \
    "$buildR/compile_commands.json" 2> /dev/null | awk -F'\t' -v b="$buildR/" '
      $1 == "D" { dir = $2; next }
      { c = $2; gsub(/\\"/, "\"", c); gsub(/\\\\/, "\\", c)
        # The command without its object: run again, it writes none.
        n = split(c, w, " "); obj = ""; c = ""
        for (i = 1; i <= n; i++)
          if (w[i] == "-o" && i < n) obj = w[++i]
          else c = c (c == "" ? "" : " ") w[i]
        if (obj !~ /^\//) obj = dir "/" obj
        if (index(obj, b) == 1) obj = substr(obj, length(b) + 1)
        print obj "\t" dir "\t" c }' > "$tmp/commands"
  [ -s "$tmp/commands" ] || complain "no compile commands in $build/compile_commands.json"

  # object <TAB> a path it read, relative paths joined to the folder the
  # compiler ran in. First what the build recorded: ninja's log (which drops
  # a ".." after a link as it stores a path, so it is read again below), or
  # the compiler's -MD file beside each object of other generators.
  if [ -f "$buildR/build.ninja" ]; then
    ninja="$(sed -n 's/^CMAKE_MAKE_PROGRAM:[A-Z]*=//p' "$buildR/CMakeCache.txt" 2> /dev/null)"
    (cd "$buildR" && "${ninja:-ninja}" -t deps) > "$tmp/deps.txt" 2> "$tmp/deps.err" \
      || { cat "$tmp/deps.err"; complain "ninja cannot list the dependencies in $build"; }
    awk -v b="$buildR" '
      /^[^ ].*: #deps/ { o = $1; sub(/:$/, "", o); next }
      /^    / { p = $1; if (p !~ /^\//) p = b "/" p; print o "\t" p }' "$tmp/deps.txt" > "$tmp/read"
  else
    : > "$tmp/read"
    while IFS= read -r d; do
      o="${d%.d}"
      echo "${o#"$buildR"/}"$'\t'"${d%%/CMakeFiles/*}"$'\t'"$d"
    done < <(find "$buildR" -path '*/CMakeFiles/*' -name '*.o.d' | sort) > "$tmp/dfiles"
  fi
  # Then the compiler itself, the command of each object of a target drawn by
  # CMake that the build holds run again for its dependencies only (-M),
  # every path as the compiler opened it.
  mkdir -p "$tmp/m"
  i=0
  while IFS=$'\t' read -r obj dir cmd; do
    t="${obj##*CMakeFiles/}"
    t="${t%%.dir/*}"
    [ -n "${known[$t]+x}" ] || continue
    [ -e "$buildR/$obj" ] || [ -e "$obj" ] || continue
    i=$((i + 1))
    printf 'cd %q && %s -M -MF %q 2> %q\n' "$dir" "$cmd" "$tmp/m/$i.d" "$tmp/m/$i.err" > "$tmp/m/$i.sh"
    printf '%s\t%s\t%s\n' "$obj" "$dir" "$tmp/m/$i.d" >> "$tmp/dfiles"
    printf '%s\t%s\n' "$tmp/m/$i.sh" "$obj" >> "$tmp/runs"
  done < "$tmp/commands"
  [ "$i" -gt 0 ] || complain "no object of a target in the order in $build: build it first"
  cut -f1 "$tmp/runs" 2> /dev/null | xargs -r -P "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" -n 1 sh
  while IFS=$'\t' read -r sh obj; do
    # A source made by the build (an embedded file) may not be there yet.
    [ -s "${sh%.sh}.d" ] || grep -q "No such file" "${sh%.sh}.err" \
      || complain "$obj: the compiler could not read it again: $(head -3 "${sh%.sh}.err")"
  done < "$tmp/runs"
  # Make rules: "object: path path \" with "\ " inside a path.
  while IFS=$'\t' read -r obj dir d; do
    [ -s "$d" ] || continue
    sed 's/\\ /\x01/g' "$d" | awk -v o="$obj" -v c="$dir" '
      { for (i = 1; i <= NF; i++) {
          p = $i
          if (p == "\\" || (i == 1 && p ~ /:$/)) continue
          gsub(/\x01/, " ", p)
          if (p !~ /^\//) p = c "/" p
          print o "\t" p } }' >> "$tmp/read"
  done < "$tmp/dfiles"
  [ -s "$tmp/read" ] || complain "nothing read recorded in $build: build it first"

  # Every path resolved as the kernel does (links first, then "..").
  cut -f2 "$tmp/read" | sort -u > "$tmp/paths"
  tr '\n' '\0' < "$tmp/paths" | xargs -0 -r realpath -m -- > "$tmp/resolved"
  paste "$tmp/paths" "$tmp/resolved" > "$tmp/pathmap"
  # Nothing of ours is made in a build folder apart from the tree (a copy
  # there, read through an include root or any other way, is read as ours):
  # an object may read its own source there (an embedded file), no more.
  apart=""
  [[ "$rootR" == "$buildR" || "$rootR" == "$buildR"/* ]] || apart="$buildR/"
  declare -A sourceOf
  while IFS=$'\t' read -r obj dir cmd; do
    s="${cmd##* -c }"
    [[ "$s" == /* ]] || s="$dir/$s"
    printf '%s\0' "$s" >&3
    printf '%s\n' "$obj"
  done < "$tmp/commands" > "$tmp/objects" 3> "$tmp/sources"
  while IFS=$'\t' read -r obj s; do sourceOf[$obj]="$s"; done \
    < <(paste "$tmp/objects" <(xargs -0 -r realpath -m -- < "$tmp/sources"))
  # target <TAB> object <TAB> resolved path: only what lies in src/ or the
  # build folder, or is a widget header.
  awk -F'\t' -v s="$srcR/" -v b="$apart" '
    NR == FNR { r[$1] = $2; next }
    { p = r[$2]
      if (index(p, s) != 1 && (b == "" || index(p, b) != 1) && p !~ /\/Qt(Widgets|Gui|PrintSupport)\//) next
      t = $1; sub(/.*CMakeFiles\//, "", t); sub(/\.dir\/.*/, "", t)
      print t "\t" $1 "\t" p }' "$tmp/pathmap" "$tmp/read" | sort -u > "$tmp/readR"

  # Headers of src/ read by a target drawn by CMake, and widget headers read
  # by a target that must have none.
  nw=" ${noWidgets[*]} "
  while IFS=$'\t' read -r t obj path; do
    [ -n "${known[$t]+x}" ] || continue
    if [[ "$path" == "$srcR"/*/* ]]; then
      rel="${path#"$srcR"/}"
      f="${rel%%/*}"
      if [ -z "${level[$f]+x}" ]; then
        complain "$obj read src/$rel, in src/$f, which has no place in the order"
      elif ! maysee "$t" "$f"; then
        complain "$obj read src/$rel, which $t may not see"
      fi
    elif [[ "$path" == "$srcR"/* ]]; then
      complain "$obj read src/${path#"$srcR"/}, in no folder of src/"
    elif [ -n "$apart" ] && [[ "$path" == "$apart"* ]]; then
      # (ninja's log may hold a path that never was: a ".." dropped after a link)
      [ "$path" = "${sourceOf[$obj]:-}" ] || [ ! -e "$path" ] || complain "$obj read $path, a file of the build folder"
    elif [[ "$nw" == *" $t "* && "$path" =~ /Qt(Widgets|Gui|PrintSupport)/ ]]; then
      complain "$obj read $path, and $t has no widgets"
    fi
  done < "$tmp/readR"

  # object <TAB> include folder, from every compile command.
  awk -F'\t' '
    { n = split($3, w, " "); k = 0; delete inc
      for (i = 1; i <= n; i++) {
        if (w[i] ~ /^-(I|isystem|iquote|idirafter)$/ && i < n) inc[++k] = w[++i]
        else if (w[i] ~ /^-I./) inc[++k] = substr(w[i], 3)
      }
      for (j = 1; j <= k; j++) {
        p = inc[j]; if (p !~ /^\//) p = $2 "/" p
        print $1 "\t" p } }' "$tmp/commands" > "$tmp/incs"
  [ -s "$tmp/incs" ] || [ ! -s "$buildR/compile_commands.json" ] || complain "no include folders in $build/compile_commands.json"
  cut -f2 "$tmp/incs" | sort -u > "$tmp/incdirs"
  tr '\n' '\0' < "$tmp/incdirs" | xargs -0 -r realpath -m -- > "$tmp/incR"
  paste "$tmp/incdirs" "$tmp/incR" > "$tmp/incmap"
  # The folders of src/ an include folder shows: itself or what it lies in,
  # and, in a folder of ours, the links it holds ("/": all of them).
  declare -A shows
  while IFS=$'\t' read -r d r; do
    targets=("$r")
    if [[ "$r" == "$rootR"/* || "$r" == "$buildR"/* ]] && [[ "$r" != "$srcR"/* ]] && [ -d "$r" ]; then
      while IFS= read -r l; do targets+=("$(realpath -m -- "$l")"); done < <(find "$r" -maxdepth 3 -type l 2> /dev/null)
    fi
    v=""
    for x in "${targets[@]}"; do
      if [ "$x" = "$srcR" ] || [[ "$srcR" == "$x"/* ]] || [ "$x" = / ]; then v+=" /"
      elif [[ "$x" == "$srcR"/* ]]; then rel="${x#"$srcR"/}"; v+=" ${rel%%/*}"
      fi
    done
    shows[$d]="$v"
  done < "$tmp/incmap"
  declare -A said
  while IFS=$'\t' read -r obj d; do
    t="${obj##*CMakeFiles/}"
    t="${t%%.dir/*}"
    [ -n "${known[$t]+x}" ] && [ -z "${said[$t $d]+x}" ] || continue
    for f in ${shows[$d]}; do
      if [ "$f" = / ]; then
        said[$t $d]=1; complain "$t includes from $d, which holds every folder of src/"
      elif [ -z "${level[$f]+x}" ] || ! maysee "$t" "$f"; then
        said[$t $d]=1; complain "$t includes from $d, which shows src/$f"
      fi
    done
  done < "$tmp/incs"

  # The include roots (kw_library, cmake/KwTarget.cmake), include/<library>
  # of the build: each holds one link, to the library's own folder (where
  # its sources are), and nothing else. A file copied into a root is found
  # as if it were the library's own.
  while IFS=$'\t' read -r d r; do
    [[ "$r" == "$buildR/include/"* ]] || continue
    lib="${r#"$buildR/include/"}"
    lib="${lib%%/*}"
    [ -z "${said[root $lib]+x}" ] || continue
    said[root $lib]=1
    r="$buildR/include/$lib"
    own=""
    for obj in "${!sourceOf[@]}"; do
      [[ "$obj" == *"CMakeFiles/$lib.dir/"* && "${sourceOf[$obj]}" != "$buildR"/* ]] || continue
      own="${sourceOf[$obj]%/*}"
      break
    done
    if [ -z "$own" ]; then
      complain "$r is an include folder, and no library $lib compiles a source of the tree"
      continue
    fi
    found=0
    while IFS= read -r e; do
      name="${e##*/}"
      if [ -L "$e" ] && [ "$name" = "${own##*/}" ] && [ "$(realpath -m -- "$e")" = "$own" ]; then
        found=1
      else
        complain "the include root of $lib holds $name, which is not the link to its folder ${own#"$rootR"/}"
      fi
    done < <(find "$r" -mindepth 1 -maxdepth 1 | sort)
    ((found)) || complain "the include root of $lib holds no link to its folder ${own#"$rootR"/}"
  done < "$tmp/incmap"

  # Each file of src/ is held to the include folders of its own folder,
  # whoever includes it. A file is read with the include folders of the
  # object that includes it: a header of the reader included by sales alone
  # would find, through sales' roots, what the reader may not see, and its
  # read would be charged to sales. So all files of a folder are read again
  # in one unit with the command of an object of that folder (-E -H: every
  # file opened, with the one that opened it); each file must be found there
  # and read only from folders its own folder may see. A unit that fails is
  # run again file by file, so that every failing file is named.
  declare -A unitTarget unitDir unitCmd
  while IFS=$'\t' read -r obj dir cmd; do
    t="${obj##*CMakeFiles/}"
    t="${t%%.dir/*}"
    f="${folderOf[$t]:-}"
    [ -n "$f" ] && [ -n "${known[$t]+x}" ] || continue
    [ -z "${unitTarget[$f]+x}" ] || { [ "$t" = "kw_$f" ] && [ "${unitTarget[$f]}" != "kw_$f" ]; } || continue
    unitTarget[$f]="$t"; unitDir[$f]="$dir"; unitCmd[$f]="$cmd"
  done < "$tmp/commands"
  mkdir -p "$tmp/u"
  # unit NAME FOLDER FILE...: the script that reads the files in one unit.
  unit() {
    local name="$1" f="$2" x
    shift 2
    for x in "$@"; do printf '#include "%s"\n' "$x"; done > "$tmp/u/$name.cpp"
    printf 'cd %q && %s -E -H -o /dev/null 2> %q\n' "${unitDir[$f]}" \
      "${unitCmd[$f]% -c *} -c $tmp/u/$name.cpp" "$tmp/u/$name.err" > "$tmp/u/$name.sh"
    printf '%s\t%s\n' "$f" "$tmp/u/$name"
  }
  errors() { grep -E '^[^ ].*:[0-9]+:[0-9]+: (fatal )?error: ' "$1.err"; }
  : > "$tmp/units"
  for f in "${!unitTarget[@]}"; do
    mapfile -t files < <(find "$srcR/$f" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
    ((${#files[@]})) && unit "$f" "$f" "${files[@]}" >> "$tmp/units"
  done
  cut -f2 "$tmp/units" | sed 's/$/.sh/' | xargs -r -P "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" -n 1 sh
  : > "$tmp/units1"
  while IFS=$'\t' read -r f u; do
    errors "$u" > /dev/null || continue
    i=0
    while IFS= read -r x; do
      i=$((i + 1))
      unit "$f.$i" "$f" "$x" >> "$tmp/units1"
    done < <(find "$srcR/$f" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
  done < "$tmp/units"
  cut -f2 "$tmp/units1" | sed 's/$/.sh/' | xargs -r -P "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" -n 1 sh
  while IFS=$'\t' read -r f u; do
    errors "$u" | while IFS= read -r e; do
      [[ "$e" =~ ^(.*):([0-9]+):[0-9]+:\ (fatal\ )?error:\ (.*)$ ]] || continue
      x="$(realpath -m -- "${BASH_REMATCH[1]}")"
      echo "${x#"$rootR"/}:${BASH_REMATCH[2]}: with the include folders of ${unitTarget[$f]}: ${BASH_REMATCH[4]}"
    done
  done < "$tmp/units1" | sort -u > "$tmp/uerrors"
  while IFS= read -r e; do complain "$e"; done < "$tmp/uerrors"
  # The file that opened <TAB> the file it opened, from every run (-H draws
  # each file opened, one dot deeper than the file that opened it).
  cat "$tmp/units" "$tmp/units1" | while IFS=$'\t' read -r f u; do
    awk -v u="$u.cpp" -v c="${unitDir[$f]}" '
      /^\.+ / { d = index($0, " ") - 1; p = substr($0, d + 2); if (p !~ /^\//) p = c "/" p
                stack[d] = p; print (d == 1 ? u : stack[d - 1]) "\t" p }' "$u.err"
  done | sort -u > "$tmp/opened"
  [ -s "$tmp/opened" ] || complain "no file of src/ was read again with its own folder's include folders"
  tr '\t' '\n' < "$tmp/opened" | sort -u > "$tmp/upaths"
  tr '\n' '\0' < "$tmp/upaths" | xargs -0 -r realpath -m -- > "$tmp/uresolved"
  awk -F'\t' 'NR == FNR { r[$1] = $2; next } { print r[$1] "\t" r[$2] }' \
    <(paste "$tmp/upaths" "$tmp/uresolved") "$tmp/opened" | sort -u > "$tmp/openedR"
  while IFS=$'\t' read -r by path; do
    [[ "$by" == "$srcR"/*/* ]] || continue
    rel="${by#"$srcR"/}"
    g="${rel%%/*}"
    t="${unitTarget[$g]:-}"
    [ -n "$t" ] || continue
    if [[ "$path" == "$srcR"/*/* ]]; then
      h="${path#"$srcR"/}"
      h="${h%%/*}"
      if [ -z "${level[$h]+x}" ] || ! maysee "$t" "$h"; then
        complain "src/$rel opens src/${path#"$srcR"/} with the include folders of $t, which may not see src/$h"
      fi
    elif [ -n "$apart" ] && [[ "$path" == "$apart"* ]]; then
      complain "src/$rel opens $path with the include folders of $t, a file of the build folder"
    fi
  done < "$tmp/openedR"
fi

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
