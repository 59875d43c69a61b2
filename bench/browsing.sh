#!/bin/sh
# Benchmark (not a test). On a generated card of one very busy day (one daily
# report file of more than 5,000 receipts and 500 invoices), in one run:
#   - choosing the daily report in the browsing window (the file loaded, its
#     receipt and invoice numbers listed) against cat of that file;
#   - "Pokaż" of the whole receipt range (the file read again and walked, the
#     receipts copied into Memo1 and shown) against cat of that file.
# Times are the best of RUNS runs with the file in the page cache, and again
# (cold_*) with the card's files dropped from it before each run and before
# each cat, measured inside the process (starting Qt is no part of them).
# Both are also put beside the read limit (the file read once into a buffer:
# choosing and "Pokaż" each read it once), with the process's CPU seconds.
# Prints "name: value" lines, the ratios last.
#
# usage: bench/browsing.sh [BUILD_DIR]   (default: build; configure with -DKW_BUILD_BENCH=ON
#                                         or with the tests, and build cardgen and kw_bench_browsing)
set -eu

BUILD=${1:-build}
RUNS=${RUNS:-5}
. "$(dirname "$0")/common.sh"
need_time
bench_setup "$BUILD" kw_bench_browsing busyday
FILE=$(grep '/[0-9][0-9][0-9][0-9]\.txt$' "$WORK/files")
echo "$FILE" > "$WORK/reports"

timed_runs "$DRIVER" "$CARD"
t_cat=$(best cat "$FILE")
cold_runs "$DRIVER" "$CARD"

digests=$( (field shown_sha1; cold_field shown_sha1) | sort -u | wc -l)
t_load=$(field load_seconds | min)
t_show=$(field show_seconds | min)
c_cat=$(min < "$WORK/cold_base")
c_load=$(cold_field load_seconds | min)
c_show=$(cold_field show_seconds | min)

echo "file_megabytes: $(wc -c < "$FILE" | awk '{ printf "%.1f", $1 / 1e6 }')"
echo "file_lines: $(field file_lines | head -n 1)"
echo "file_receipts: $(field file_receipts | head -n 1)"
echo "file_invoices: $(field file_invoices | head -n 1)"
echo "receipt_range: $(field receipt_range | head -n 1)"
echo "invoice_range: $(field invoice_range | head -n 1)"
echo "receipts_shown: $(field receipts_shown | head -n 1)"
echo "shown_lines: $(field shown_lines | head -n 1)"
echo "same_text_every_run: $([ "$digests" -eq 1 ] && echo yes || echo no)"
echo "cat_seconds: $t_cat"
echo "load_seconds: $t_load"
echo "show_seconds: $t_show"
echo "cold_cat_seconds: $c_cat"
echo "cold_load_seconds: $c_load"
echo "cold_show_seconds: $c_show"
read_limit
cpu_seconds process
echo "load_vs_cat_ratio: $(ratio "$t_load" "$t_cat")"
echo "show_vs_cat_ratio: $(ratio "$t_show" "$t_cat")"
echo "cold_load_vs_cat_ratio: $(ratio "$c_load" "$c_cat")"
echo "cold_show_vs_cat_ratio: $(ratio "$c_show" "$c_cat")"
vs_read load "$t_load" "$c_load"
vs_read show "$t_show" "$c_show"
