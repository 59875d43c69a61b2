#!/bin/sh
# Benchmark (not a test). On a benchmark-size generated card, in one run:
#   - every daily report parsed (search, load, markers, sums) against cat of the same files;
#   - SHA-1 of every file of the tree against sha1sum of the same files.
# Each time is the best of RUNS runs with the files in the page cache, and
# again (cold_*) with every file of the card dropped from it before each run.
# Parsing is also put beside the read limit (the report files read in the same
# order into one buffer), both timed as whole processes under the same timer,
# with the parsing process's CPU seconds.
# Prints "name: value" lines, the ratios last.
#
# usage: bench/parse.sh [BUILD_DIR]   (default: build; configure with -DKW_BUILD_BENCH=ON
#                                      or with the tests, and build cardgen and kw_bench_parse)
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-3}
. "$(dirname "$0")/common.sh"
need_time
bench_setup "$BUILD" kw_bench_parse

# The report files, in the order the program reads them.
list_reports "$CARD"

parse_card() { "$TIME" -v -o "$WORK/${BEST_COLD:+cold}time.$(now)" "$DRIVER" parse "$CARD"; }
read_files() { "$TIME" -o /dev/null "$READER" "$WORK/reports"; }
sha1_files() { tr '\n' '\0' < "$WORK/files" | xargs -0 "$DRIVER" sha1; }

read_reports > /dev/null   # warm the page cache
sha1sum_files > /dev/null

# Same digests as sha1sum, and one daily report per report file.
sha1sum_files > "$WORK/a"
sha1_files > "$WORK/b"
if cmp -s "$WORK/a" "$WORK/b"; then same=yes; else same=no; fi
parse_card > "$WORK/parsed"

echo "report_files: $(wc -l < "$WORK/reports")"
echo "daily_reports_parsed: $(sed -n 's/^reports: //p' "$WORK/parsed")"
echo "report_megabytes: $(cat $(cat "$WORK/reports") | wc -c | awk '{ printf "%.1f", $1 / 1e6 }')"
echo "tree_files: $(wc -l < "$WORK/files")"
echo "sha1_same_as_sha1sum: $same"

t_cat=$(best read_reports)
t_parse=$(best parse_card)
t_sha1sum=$(best sha1sum_files)
t_sha1=$(best sha1_files)
t_read=$(best read_files)
echo "cat_seconds: $t_cat"
echo "parse_seconds: $t_parse"
echo "sha1sum_seconds: $t_sha1sum"
echo "sha1_seconds: $t_sha1"
c_cat=$(cold_best read_reports)
c_parse=$(cold_best parse_card)
c_sha1sum=$(cold_best sha1sum_files)
c_sha1=$(cold_best sha1_files)
c_read=$(cold_best read_files)
echo "cold_cat_seconds: $c_cat"
echo "cold_parse_seconds: $c_parse"
echo "cold_sha1sum_seconds: $c_sha1sum"
echo "cold_sha1_seconds: $c_sha1"
echo "read_seconds: $t_read"
echo "cold_read_seconds: $c_read"
cpu_seconds parse
echo "parse_vs_cat_ratio: $(ratio "$t_parse" "$t_cat")"
echo "sha1_vs_sha1sum_ratio: $(ratio "$t_sha1" "$t_sha1sum")"
echo "cold_parse_vs_cat_ratio: $(ratio "$c_parse" "$c_cat")"
echo "cold_sha1_vs_sha1sum_ratio: $(ratio "$c_sha1" "$c_sha1sum")"
vs_read parse "$t_parse" "$c_parse"
