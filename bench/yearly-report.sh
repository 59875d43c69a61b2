#!/bin/sh
# Benchmark (not a test). On a benchmark-size generated card, in one run:
#   - the full periodic report by dates over one whole year (2013, 365 daily
#     reports), built by the real window offscreen as "Pokaż" builds it,
#     against cat of the same report files;
#   - the peak memory of that process against the size of those files.
# Times are the best of RUNS runs with the files in the page cache. The press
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

# The report files the report reads, in the order it reads them.
list_reports "$CARD/$YEAR"

timed_runs "$DRIVER" "$CARD" "$YEAR"

bytes=$(tr '\n' '\0' < "$WORK/reports" | xargs -0 cat | wc -c)
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK"/time.* | max)
digests=$(field report_sha1 | sort -u | wc -l)
t_cat=$(min < "$WORK/cat")
t_build=$(field build_seconds | min)
t_display=$(field display_seconds | min)
t_show=$(field show_seconds | min)

echo "report_files: $(wc -l < "$WORK/reports")"
echo "report_megabytes: $(echo "$bytes" | awk '{ printf "%.1f", $1 / 1e6 }')"
echo "report_lines_written: $(field report_lines | head -n 1)"
echo "same_report_every_run: $([ "$digests" -eq 1 ] && echo yes || echo no)"
echo "cat_seconds: $t_cat"
echo "build_seconds: $t_build"
echo "display_seconds: $t_display"
echo "press_seconds: $t_show"
echo "peak_rss_megabytes: $(echo "$rss_kb" | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')"
echo "memory_vs_files_ratio: $(echo "$rss_kb $bytes" | awk '{ printf "%.2f", $1 * 1024 / $2 }')"
echo "press_vs_cat_ratio: $(ratio "$t_show" "$t_cat")"
echo "build_vs_cat_ratio: $(ratio "$t_build" "$t_cat")"
