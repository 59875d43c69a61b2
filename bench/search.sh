#!/bin/sh
# Benchmark (not a test). On a benchmark-size generated card, in one run:
#   - the sales search over one whole year (2013, 365 daily reports) by part of
#     a goods name as a result table, and by a PTU letter as a document list,
#     each run by the real window offscreen as "Szukaj" runs it, against cat of
#     the same report files;
#   - the peak memory of those processes against the size of those files;
#   - both searches against the read limit (the same files read in the same
#     order into one buffer), and each process's CPU seconds.
# Times are the best of RUNS runs with the files in the page cache, and again
# (cold_*) with every file of the card dropped from it before each run and
# before each cat; the press of "Szukaj" is timed inside the process
# (starting Qt is no part of it).
# Prints "name: value" lines, the ratios last.
#
# usage: bench/search.sh [BUILD_DIR]   (default: build; configure with -DKW_BUILD_BENCH=ON
#                                       or with the tests, and build cardgen and kw_bench_search)
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-5}
YEAR=2013
. "$(dirname "$0")/common.sh"
need_time
bench_setup "$BUILD" kw_bench_search

# The report files the search reads, in the order it reads them.
list_reports "$CARD/$YEAR"

# Each kind in its own rounds; its outputs kept aside under its name.
for kind in table list; do
    timed_runs "$DRIVER" "$CARD" "$YEAR" "$kind"
    mkdir "$WORK/$kind"
    mv "$WORK"/out.* "$WORK"/time.* "$WORK/$kind/"
    cat "$WORK/cat" >> "$WORK/cat.all"
    cold_runs "$DRIVER" "$CARD" "$YEAR" "$kind"
    mv "$WORK"/cold.* "$WORK"/coldtime.* "$WORK/$kind/"
    cat "$WORK/cold_base" >> "$WORK/cold_cat.all"
done

of() { sed -n "s/^$2: //p" "$WORK/$1"/out.* ; }
cold_of() { sed -n "s/^$2: //p" "$WORK/$1"/cold.* ; }
same() { [ "$( (of "$1" result_sha1; cold_of "$1" result_sha1) | sort -u | wc -l)" -eq 1 ] && echo yes || echo no; }
bytes=$(read_reports | wc -c)
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK"/*/time.* | max)
t_cat=$(min < "$WORK/cat.all")
t_table=$(of table search_seconds | min)
t_list=$(of list search_seconds | min)
c_cat=$(min < "$WORK/cold_cat.all")
c_table=$(cold_of table search_seconds | min)
c_list=$(cold_of list search_seconds | min)

echo "report_files: $(wc -l < "$WORK/reports")"
echo "report_megabytes: $(echo "$bytes" | awk '{ printf "%.1f", $1 / 1e6 }')"
echo "loaded_lines: $(of table loaded_lines | head -n 1)"
echo "table_lines_written: $(of table result_lines | head -n 1)"
echo "documents_listed: $(of list documents_listed | head -n 1)"
echo "same_result_every_run: $([ "$(same table)" = yes ] && [ "$(same list)" = yes ] && echo yes || echo no)"
echo "cat_seconds: $t_cat"
echo "name_table_seconds: $t_table"
echo "letter_list_seconds: $t_list"
echo "cold_cat_seconds: $c_cat"
echo "cold_name_table_seconds: $c_table"
echo "cold_letter_list_seconds: $c_list"
read_limit
cpu_seconds name_table "$WORK/table"
cpu_seconds letter_list "$WORK/list"
echo "peak_rss_megabytes: $(echo "$rss_kb" | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')"
echo "memory_vs_files_ratio: $(echo "$rss_kb $bytes" | awk '{ printf "%.2f", $1 * 1024 / $2 }')"
echo "name_table_vs_cat_ratio: $(ratio "$t_table" "$t_cat")"
echo "letter_list_vs_cat_ratio: $(ratio "$t_list" "$t_cat")"
echo "cold_name_table_vs_cat_ratio: $(ratio "$c_table" "$c_cat")"
echo "cold_letter_list_vs_cat_ratio: $(ratio "$c_list" "$c_cat")"
vs_read name_table "$t_table" "$c_table"
vs_read letter_list "$t_list" "$c_list"
