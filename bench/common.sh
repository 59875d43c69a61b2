# Shared by the benchmark scripts (sourced): the tools of a build, a generated
# benchmark card in a temporary folder, and best-of-RUNS timing.
#   bench_setup BUILD DRIVER_NAME [PRESET]   sets CARDGEN, DRIVER, WORK, CARD and $WORK/files
#                                            (PRESET: the card's cardgen preset, bench by default)

bench_setup() {
    CARDGEN=$1/tools/cardgen/cardgen
    DRIVER=$1/bench/$2
    for f in "$CARDGEN" "$DRIVER"; do
        [ -x "$f" ] || { echo "missing $f: build the cardgen and $2 targets first" >&2; exit 1; }
    done
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
    CARD=$("$CARDGEN" --preset "${3:-bench}" --seed 1 --width 42 "$WORK/out" | sed -n 's/^card folder: //p')
    [ -d "$CARD" ] || { echo "cardgen gave no card folder" >&2; exit 1; }
    find "$CARD" -type f | LC_ALL=C sort > "$WORK/files"
}

now() { date +%s.%N; }

# the best time in seconds of RUNS runs of a command
best() {
    b=""
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        t0=$(now)
        "$@" > /dev/null
        t1=$(now)
        b=$(echo "$t0 $t1 ${b:-x}" | awk '{ d = $2 - $1; if ($3 == "x" || d < $3) print d; else print $3 }')
        i=$((i + 1))
    done
    echo "$b"
}

ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }

sha1sum_files() { tr '\n' '\0' < "$WORK/files" | xargs -0 sha1sum; }

# the smallest and the largest of the numbers read, one a line
min() { awk 'NR == 1 || $1 < m { m = $1 } END { print m }'; }
max() { awk 'NR == 1 || $1 > m { m = $1 } END { print m }'; }

# /usr/bin/time (for the peak memory) as $TIME
need_time() {
    TIME=/usr/bin/time
    [ -x "$TIME" ] || { echo "missing $TIME (apt-get install time)" >&2; exit 1; }
}

# the report files of year $1 of the card, in the order the windows read them,
# into $WORK/reports; read_reports reads them all
year_reports() { find "$CARD/$1" -type f -name '????.txt' | LC_ALL=C sort > "$WORK/reports"; }
read_reports() { tr '\n' '\0' < "$WORK/reports" | xargs -0 cat; }
