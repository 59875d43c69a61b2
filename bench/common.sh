# Shared by the benchmark scripts (sourced): the tools of a build, a generated
# benchmark card in a temporary folder, best-of-RUNS timing, warm (files in the
# page cache) and cold (files dropped from it, as on a card read for the first
# time since boot).
#   bench_setup BUILD DRIVER_NAME [PRESET]   sets CARDGEN, DRIVER, WORK, CARD (the last card's
#                                            folder; the device's folders are in $WORK/out) and $WORK/files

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

# the best time in seconds of RUNS runs of a command (cold_best: each run
# from the disk, see evict)
best() {
    b=""
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        [ -z "${BEST_COLD:-}" ] || evict
        t0=$(now)
        "$@" > /dev/null
        t1=$(now)
        b=$(echo "$t0 $t1 ${b:-x}" | awk '{ d = $2 - $1; if ($3 == "x" || d < $3) print d; else print $3 }')
        i=$((i + 1))
    done
    echo "$b"
}

cold_best() { BEST_COLD=1 best "$@"; }

ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }

sha1sum_files() { tr '\n' '\0' < "$WORK/files" | xargs -0 sha1sum; }

# The report files listed in $WORK/reports, read in that order.
read_reports() { tr '\n' '\0' < "$WORK/reports" | xargs -0 cat; }
min() { awk 'NR == 1 || $1 < m { m = $1 } END { print m }'; }
max() { awk 'NR == 1 || $1 > m { m = $1 } END { print m }'; }
# A "name: value" field of every run's output.
field() { sed -n "s/^$1: //p" "$WORK"/out.* ; }

# RUNS rounds of: cat of the listed report files (seconds into $WORK/cat), then
# the command under $TIME -v (its output into $WORK/out.N, the figures into
# $WORK/time.N). The first call of each warms the page cache.
timed_runs() {
    read_reports > /dev/null
    "$@" > /dev/null 2>&1
    i=0
    : > "$WORK/cat"
    while [ "$i" -lt "$RUNS" ]; do
        t0=$(now)
        read_reports > /dev/null
        t1=$(now)
        echo "$t0 $t1" | awk '{ print $2 - $1 }' >> "$WORK/cat"
        "$TIME" -v "$@" > "$WORK/out.$i" 2> "$WORK/time.$i"
        i=$((i + 1))
    done
}

# The timer every timed run uses (GNU time, for the peak memory).
need_time() {
    TIME=/usr/bin/time
    [ -x "$TIME" ] || { echo "missing $TIME (apt-get install time)" >&2; exit 1; }
}

# The report files below $1, in the order the program reads them, into $WORK/reports.
list_reports() {
    find "$1" -type f -name '????.txt' | LC_ALL=C sort > "$WORK/reports"
}

# Drops every file below $WORK (the generated cards) from the page cache, so the
# next read comes from the disk. Needs no root: the pages are written out
# first, then the kernel is told they are not needed (POSIX_FADV_DONTNEED).
evict() {
    find "$WORK" -type f -print0 | python3 -c '
import os, sys
for p in sys.stdin.buffer.read().split(b"\0"):
    if not p:
        continue
    fd = os.open(p, os.O_RDONLY)
    try:
        os.fdatasync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)
'
}

# RUNS cold rounds of: the command the figures are compared with ($COLD_BASE,
# cat of the listed report files unless set) from the disk (seconds into
# $WORK/cold_base), then the command from the disk (its output into
# $WORK/cold.N, the figures into $WORK/coldtime.N).
cold_runs() {
    i=0
    : > "$WORK/cold_base"
    while [ "$i" -lt "$RUNS" ]; do
        evict
        t0=$(now)
        ${COLD_BASE:-read_reports} > /dev/null
        t1=$(now)
        echo "$t0 $t1" | awk '{ print $2 - $1 }' >> "$WORK/cold_base"
        evict
        "$TIME" -v "$@" > "$WORK/cold.$i" 2> "$WORK/coldtime.$i"
        i=$((i + 1))
    done
}
# A "name: value" field of every cold run's output.
cold_field() { sed -n "s/^$1: //p" "$WORK"/cold.* ; }
