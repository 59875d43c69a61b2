# Shared by the benchmark scripts (sourced): the tools of a build, a generated
# benchmark card in a temporary folder, best-of-RUNS timing, warm (files in the
# page cache) and cold (files dropped from it, as on a card read for the first
# time since boot). Every figure is also put beside its read limit: the same
# files read in the same order into one reused buffer (kw_bench_read).
#   bench_setup BUILD DRIVER_NAME [PRESET]   sets CARDGEN, DRIVER, WORK, CARD (the last card's
#                                            folder; the device's folders are in $WORK/out), $WORK/files
#                                            and READER (BUILD's unless set: two builds timed
#                                            against one reader)

bench_setup() {
    CARDGEN=$1/tools/cardgen/cardgen
    DRIVER=$1/bench/$2
    READER=${READER:-$1/bench/kw_bench_read}
    for f in "$CARDGEN" "$DRIVER" "$READER"; do
        [ -x "$f" ] || { echo "missing $f: build the cardgen, kw_bench_read and $2 targets first" >&2; exit 1; }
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
# CPU seconds are the mean of the runs: the kernel samples them by the tick,
# so the least of a few short runs is mostly a zero.
mean() { awk '{ s += $1 } END { if (NR) printf "%.3f\n", s / NR }'; }
# A "name: value" field of every run's output.
field() { sed -n "s/^$1: //p" "$WORK"/out.* ; }

# RUNS rounds of: the command the figures are compared with ($BASE, cat of the
# listed report files unless set; seconds into $WORK/cat), the read limit of the
# files the figure reads ($READ_LIST, the listed report files unless set;
# appended to $WORK/read), then the command under $TIME -v (its
# output into $WORK/out.N, the figures into $WORK/time.N). The first call of
# each warms the page cache.
timed_runs() {
    ${BASE:-read_reports} > /dev/null
    "$@" > /dev/null 2>&1
    i=0
    : > "$WORK/cat"
    while [ "$i" -lt "$RUNS" ]; do
        t0=$(now)
        ${BASE:-read_reports} > /dev/null
        t1=$(now)
        echo "$t0 $t1" | awk '{ print $2 - $1 }' >> "$WORK/cat"
        "$READER" "${READ_LIST:-$WORK/reports}" >> "$WORK/read"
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

# RUNS cold rounds of, each from the disk: $BASE as in timed_runs (seconds into
# $WORK/cold_base), the read limit (appended to $WORK/cold_read), then the
# command (its output into $WORK/cold.N, the figures into $WORK/coldtime.N).
cold_runs() {
    i=0
    : > "$WORK/cold_base"
    while [ "$i" -lt "$RUNS" ]; do
        evict
        t0=$(now)
        ${BASE:-read_reports} > /dev/null
        t1=$(now)
        echo "$t0 $t1" | awk '{ print $2 - $1 }' >> "$WORK/cold_base"
        evict
        "$READER" "${READ_LIST:-$WORK/reports}" >> "$WORK/cold_read"
        evict
        "$TIME" -v "$@" > "$WORK/cold.$i" 2> "$WORK/coldtime.$i"
        i=$((i + 1))
    done
}
# A "name: value" field of every cold run's output.
cold_field() { sed -n "s/^$1: //p" "$WORK"/cold.* ; }

# The read limit of every round so far (timed_runs, cold_runs): its best time
# warm and cold into t_read and c_read, and its lines with its CPU seconds.
read_limit() {
    t_read=$(sed -n 's/^read_seconds: //p' "$WORK/read" | min)
    c_read=$(sed -n 's/^read_seconds: //p' "$WORK/cold_read" | min)
    echo "read_seconds: $t_read"
    echo "cold_read_seconds: $c_read"
    for f in user system; do
        echo "read_${f}_seconds: $(sed -n "s/^read_${f}_seconds: //p" "$WORK/read" | mean)"
        echo "cold_read_${f}_seconds: $(sed -n "s/^read_${f}_seconds: //p" "$WORK/cold_read" | mean)"
    done
}

# cpu_seconds FIGURE [DIR]: the user and system CPU seconds of the figure's
# process (the mean of the runs timed into DIR, $WORK unless given), warm and cold.
cpu_seconds() {
    cpu() { sed -n "s/^[[:space:]]*$1 time (seconds): //p" "${2:-$WORK}"/$3.* | mean; }
    echo "$1_user_seconds: $(cpu User "${2:-}" time)"
    echo "$1_system_seconds: $(cpu System "${2:-}" time)"
    echo "cold_$1_user_seconds: $(cpu User "${2:-}" coldtime)"
    echo "cold_$1_system_seconds: $(cpu System "${2:-}" coldtime)"
}

# vs_read FIGURE SECONDS COLD_SECONDS: the figure against the read limit.
vs_read() {
    echo "$1_vs_read_ratio: $(ratio "$2" "$t_read")"
    echo "cold_$1_vs_read_ratio: $(ratio "$3" "$c_read")"
}
