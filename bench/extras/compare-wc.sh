#!/bin/sh
# Median wall time of `wc -l` over the history file, to set beside the window's opening time:
#   bench/extras/compare-wc.sh [file] [runs]
set -eu
file=${1:-${TMPDIR:-/tmp}/tolvane-bench-history/base/History.dat}
runs=${2:-21}
i=0
times=""
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    wc -l "$file" >/dev/null
    end=$(date +%s%N)
    times="$times $(( (end - start) / 1000 ))"
    i=$((i + 1))
done
echo "$times" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{a[NR]=$1} END {printf "wc -l median: %.2f ms over %d runs\n", a[int((NR+1)/2)]/1000, NR}'
