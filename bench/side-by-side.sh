#!/bin/sh
# Benchmark (not a test): every bench script run for two builds in turn, A B
# A B ..., ROUNDS times, so that both meet the same load; then each figure side
# by side. Times (*_seconds) are the best of all rounds; CPU seconds
# (*_user_seconds, *_system_seconds, and their sum as *_cpu_seconds) and every
# other figure (memory, ratios) are the mean of the rounds. The load (the
# one-minute average before and after) is printed beside every round.
#
# usage: bench/side-by-side.sh BUILD_A BUILD_B [SCRIPT...]
#   ROUNDS (default 5) rounds, each script with RUNS (default 1) runs a call.
#   Both builds are read against the reader of BUILD_B (READER to change it).
#   Scripts default to: combined-report search yearly-report browsing cardcheck.
set -eu

A=$1
B=$2
shift 2
ROUNDS=${ROUNDS:-5}
export RUNS=${RUNS:-1}
export READER=${READER:-$B/bench/kw_bench_read}
HERE=$(dirname "$0")
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
[ $# -gt 0 ] || set -- combined-report search yearly-report browsing cardcheck

load() { cut -d' ' -f1 /proc/loadavg; }

for script in "$@"; do
    r=1
    while [ "$r" -le "$ROUNDS" ]; do
        for side in A B; do
            if [ "$side" = A ]; then build=$A; else build=$B; fi
            before=$(load)
            sh "$HERE/$script.sh" "$build" > "$OUT/$script.$side.$r" 2> "$OUT/$script.$side.$r.err" ||
                { echo "$script failed for $build:" >&2; cat "$OUT/$script.$side.$r.err" >&2; exit 1; }
            echo "round $r $script $side load $before..$(load)"
        done
        r=$((r + 1))
    done
    echo "== $script ($ROUNDS rounds; A: $A, B: $B)"
    printf '%-40s %12s %12s %8s\n' figure A B B/A
    # Every "name: value" of one side's rounds as "name value" lines, with
    # each figure's user and system seconds added up.
    rows() {
        cat "$OUT/$script.$1".[0-9]* | awk -F': ' 'NF == 2 && $2 ~ /^[0-9.]+$/ {
            print $1, $2
            if ($1 ~ /_user_seconds$/) { k = $1; sub(/_user_seconds$/, "", k); u[k] += $2; n[k]++ }
            if ($1 ~ /_system_seconds$/) { k = $1; sub(/_system_seconds$/, "", k); s[k] += $2 }
        } END { for (k in n) print k "_cpu_seconds", (u[k] + s[k]) / n[k] }'
    }
    # Best of times, mean of CPU seconds and of everything else.
    reduce() {
        awk '{
            if (!($1 in seen)) { order[++count] = $1; seen[$1] = 1 }
            if ($1 ~ /_cpu_seconds$/) v[$1] = $2
            else if ($1 ~ /(user|system)_seconds$/ || $1 !~ /_seconds$/) { sum[$1] += $2; n[$1]++; mean[$1] = 1 }
            else if (!($1 in v) || $2 < v[$1]) v[$1] = $2
        } END {
            for (i = 1; i <= count; i++) { k = order[i]; print k, (k in mean ? sum[k] / n[k] : v[k]) }
        }'
    }
    rows A | reduce > "$OUT/$script.A"
    rows B | reduce > "$OUT/$script.B"
    awk 'NR == FNR { a[$1] = $2; next }
         { r = ($1 in a && a[$1] > 0) ? sprintf("%.2f", $2 / a[$1]) : "-"
           printf "%-40s %12s %12s %8s\n", $1, ($1 in a ? a[$1] : "-"), $2, r }' "$OUT/$script.A" "$OUT/$script.B"
done
