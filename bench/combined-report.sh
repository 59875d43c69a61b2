#!/bin/sh
# Benchmark (not a test). On a generated device of three cards holding about
# 1,800 daily reports at the benchmark card's density, in one run:
#   - the full combined report over every card, built by the real window
#     offscreen as the wizard builds it (a press of "Dalej" per card), against
#     cat of the same report files;
#   - the peak memory of that process against the size of those files, and
#     what it still holds once the window is closed, against that peak;
#   - both against the read limit: the files the report reads (the labels of
#     the card chosen first, then each card's label and report files) read
#     in its order into one buffer; and the process's CPU seconds.
# Times are the best of RUNS runs with the files in the page cache, and again
# (cold_*) with every file of the device dropped from it before each run and
# before each cat; starting Qt is no part of the figure.
# Prints "name: value" lines, the ratios last.
#
# usage: bench/combined-report.sh [BUILD_DIR]   (default: build; configure with -DKW_BUILD_BENCH=ON
#                                                or with the tests, and build cardgen and kw_bench_combined)
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-3}
. "$(dirname "$0")/common.sh"
need_time
bench_setup "$BUILD" kw_bench_combined devicebench
DEVICE=$WORK/out

# The report files the report reads: every card's, in the order they are joined.
list_reports "$DEVICE"
cards=$(find "$DEVICE" -mindepth 1 -maxdepth 1 -type d | LC_ALL=C sort)
last=$(echo "$cards" | tail -n 1)
READ_LIST=$WORK/read_list
{
    ls "$last"/etykieta_*.txt
    for card in $cards; do
        [ "$card" = "$last" ] || echo "$card/etykieta_${card##*.}.txt"
        grep -F "$card/" "$WORK/reports"
    done
} > "$READ_LIST"

timed_runs "$DRIVER" "$DEVICE"
cold_runs "$DRIVER" "$DEVICE"

bytes=$(read_reports | wc -c)
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK"/time.* | max)
digests=$( (field report_sha1; cold_field report_sha1) | sort -u | wc -l)
t_cat=$(min < "$WORK/cat")
t_build=$(field build_seconds | min)
c_cat=$(min < "$WORK/cold_base")
c_build=$(cold_field build_seconds | min)

echo "cards: $(echo "$cards" | wc -l)"
echo "report_files: $(wc -l < "$WORK/reports")"
echo "report_megabytes: $(echo "$bytes" | awk '{ printf "%.1f", $1 / 1e6 }')"
echo "presses: $(field presses | head -n 1)"
echo "boxes_shown: $(field boxes_shown | head -n 1)"
echo "report_lines_written: $(field report_lines | head -n 1)"
echo "same_report_every_run: $([ "$digests" -eq 1 ] && echo yes || echo no)"
echo "cat_seconds: $t_cat"
echo "build_seconds: $t_build"
echo "cold_cat_seconds: $c_cat"
echo "cold_build_seconds: $c_build"
read_limit
cpu_seconds build
echo "peak_rss_megabytes: $(echo "$rss_kb" | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')"
echo "memory_vs_files_ratio: $(echo "$rss_kb $bytes" | awk '{ printf "%.2f", $1 * 1024 / $2 }')"
# The worst run: the most the process kept of its peak once the window was closed.
closed=$(for f in "$WORK"/out.*; do
             echo "$(sed -n 's/^peak_resident_kb: //p' "$f") $(sed -n 's/^closed_resident_kb: //p' "$f")"
         done | awk '$1 > 0 { r = $2 / $1; if (r > m) { m = r; k = $2 } } END { printf "%.1f %.2f", k / 1024, m }')
echo "closed_resident_megabytes: ${closed% *}"
echo "closed_vs_peak_ratio: ${closed#* }"
echo "build_vs_cat_ratio: $(ratio "$t_build" "$t_cat")"
echo "cold_build_vs_cat_ratio: $(ratio "$c_build" "$c_cat")"
vs_read build "$t_build" "$c_build"
