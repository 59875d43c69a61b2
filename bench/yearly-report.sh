#!/bin/sh
# Benchmark (not a test). On a benchmark-size generated card, in one run:
#   - the full periodic report by dates over one whole year (2013, 365 daily
#     reports), built by the real window offscreen as "Pokaż" builds it,
#     against cat of the same report files;
#   - the peak memory of that process against the size of those files;
#   - the same peak for a year whose currency changes early (PLN in January,
#     EUR from 1 February), so that the report is cut into two runs;
#   - the press against the read limit: the files it reads (the card's label,
#     its last report, then the year's) read in its order into one buffer;
#     and the process's CPU seconds.
# Times are the best of RUNS runs with the files in the page cache, and again
# (cold_*) with every file of the card dropped from it before each run and
# before each cat. The press
# of "Pokaż" is timed inside the process (starting Qt is no part of it) and
# split into building the report into Memo1 and the text view taking the
# finished lines.
# Prints "name: value" lines, the ratios last.
#
# usage: bench/yearly-report.sh [BUILD_DIR]   (default: build; configure with -DKW_BUILD_BENCH=ON
#                                              or with the tests, and build cardgen and kw_bench_yearly)
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-5}
YEAR=2013
. "$(dirname "$0")/common.sh"
need_time
bench_setup "$BUILD" kw_bench_yearly

# What the press reads, in its order: the card's label and its last report,
# then the year's report files (those alone are the ones cat reads).
list_reports "$CARD"
READ_LIST=$WORK/read_list
{ ls "$CARD"/etykieta_*.txt; tail -n 1 "$WORK/reports"; } > "$READ_LIST"
list_reports "$CARD/$YEAR"
cat "$WORK/reports" >> "$READ_LIST"

timed_runs "$DRIVER" "$CARD" "$YEAR"
cold_runs "$DRIVER" "$CARD" "$YEAR"
read_limit > "$WORK/limit"
cpu_seconds press > "$WORK/cpu"

peak_rss_kb() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK"/time.* | max; }
files=$(wc -l < "$WORK/reports")
bytes=$(read_reports | wc -c)
rss_kb=$(peak_rss_kb)
lines=$(field report_lines | head -n 1)
digests=$( (field report_sha1; cold_field report_sha1) | sort -u | wc -l)
t_cat=$(min < "$WORK/cat")
t_build=$(field build_seconds | min)
t_display=$(field display_seconds | min)
t_show=$(field show_seconds | min)
c_cat=$(min < "$WORK/cold_base")
c_build=$(cold_field build_seconds | min)
c_show=$(cold_field show_seconds | min)

# The year with an early change of currency: report 1 is 02-01-2012, so 2013
# starts at report 366 and February at report 397.
EARLY=$("$CARDGEN" --preset bench --seed 1 --width 42 --currency-at 397 "$WORK/early" |
        sed -n 's/^card folder: //p')
[ -d "$EARLY" ] || { echo "cardgen gave no card folder" >&2; exit 1; }
list_reports "$EARLY/$YEAR"
READ_LIST=$WORK/reports
timed_runs "$DRIVER" "$EARLY" "$YEAR"
early_bytes=$(read_reports | wc -c)
early_rss_kb=$(peak_rss_kb)
early_lines=$(field report_lines | head -n 1)

mb() { echo "$1" | awk '{ printf "%.1f", $1 / 1e6 }'; }
per_file() { echo "$1 $2" | awk '{ printf "%.2f", $1 * 1024 / $2 }'; }
echo "report_files: $files"
echo "report_megabytes: $(mb "$bytes")"
echo "report_lines_written: $lines"
echo "same_report_every_run: $([ "$digests" -eq 1 ] && echo yes || echo no)"
echo "cat_seconds: $t_cat"
echo "build_seconds: $t_build"
echo "display_seconds: $t_display"
echo "press_seconds: $t_show"
echo "cold_cat_seconds: $c_cat"
echo "cold_build_seconds: $c_build"
echo "cold_press_seconds: $c_show"
cat "$WORK/limit" "$WORK/cpu"
echo "peak_rss_megabytes: $(mb $((rss_kb * 1024)))"
echo "early_change_report_megabytes: $(mb "$early_bytes")"
echo "early_change_report_lines_written: $early_lines"
echo "early_change_peak_rss_megabytes: $(mb $((early_rss_kb * 1024)))"
echo "memory_vs_files_ratio: $(per_file "$rss_kb" "$bytes")"
echo "early_change_memory_vs_files_ratio: $(per_file "$early_rss_kb" "$early_bytes")"
echo "press_vs_cat_ratio: $(ratio "$t_show" "$t_cat")"
echo "build_vs_cat_ratio: $(ratio "$t_build" "$t_cat")"
echo "cold_press_vs_cat_ratio: $(ratio "$c_show" "$c_cat")"
echo "cold_build_vs_cat_ratio: $(ratio "$c_build" "$c_cat")"
vs_read press "$t_show" "$c_show"
vs_read build "$t_build" "$c_build"
