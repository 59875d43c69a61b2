#!/bin/sh
# Benchmark (not a test). On a benchmark-size generated card (about 2,000 daily
# reports), in one run: the card check (the walk and its result text on one
# thread, no widgets) against sha1sum over the same files: every file of
# the card folder. Each time is the best of RUNS runs with the files in the
# page cache, and again (cold_*) with them dropped from it before each run and
# before each sha1sum; each check in a process of its own, alternating with
# sha1sum. The check is also put beside the read limit (the same files read
# in the check's order into one buffer), with the process's CPU seconds.
# Prints "name: value" lines, the ratios last.
#
# usage: bench/cardcheck.sh [BUILD_DIR]   (default: build; configure with
#        -DKW_BUILD_BENCH=ON or with the tests, and build cardgen and kw_bench_cardcheck)
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-5}
. "$(dirname "$0")/common.sh"
need_time
bench_setup "$BUILD" kw_bench_cardcheck
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
BASE=sha1sum_files
# The check's order: a day's report before its digest.
sed 's/\.txt$/.0&/; s/\.skt$/.1&/' "$WORK/files" | LC_ALL=C sort | sed 's/\.[01]\(\.[a-z]*\)$/\1/' > "$WORK/reports"

timed_runs "$DRIVER" "$CARD" 1
cp "$WORK/out.0" "$WORK/check"

echo "report_files: $(find "$CARD" -type f -name '????.txt' | wc -l)"
echo "tree_files: $(wc -l < "$WORK/files")"
echo "tree_megabytes: $(tr '\n' '\0' < "$WORK/files" | xargs -0 cat | wc -c | awk '{ printf "%.1f", $1 / 1e6 }')"
# The card is whole: every report and the whole-card digest correct.
ok=no
if tr -d '\r' < "$WORK/check" | grep -q '^Jest poprawny skrót całej karty\.$' &&
   ! tr -d '\r' < "$WORK/check" | grep -q '^B'; then ok=yes; fi
echo "check_result_whole: $ok"
echo "check_first_line: $(tr -d '\r' < "$WORK/check" | sed -n '/^result:/{n;p;}')"

t_sha1sum=$(min < "$WORK/cat")
t_check=$(field check_seconds | min)
cold_runs "$DRIVER" "$CARD" 1
c_sha1sum=$(min < "$WORK/cold_base")
c_check=$(cold_field check_seconds | min)
echo "sha1sum_seconds: $t_sha1sum"
echo "check_seconds: $t_check"
echo "cold_sha1sum_seconds: $c_sha1sum"
echo "cold_check_seconds: $c_check"
read_limit
cpu_seconds check
echo "check_vs_sha1sum_ratio: $(ratio "$t_check" "$t_sha1sum")"
echo "cold_check_vs_sha1sum_ratio: $(ratio "$c_check" "$c_sha1sum")"
vs_read check "$t_check" "$c_check"
