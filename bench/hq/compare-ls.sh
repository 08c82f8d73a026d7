#!/bin/sh
# Median wall time of `ls -l` over a folder, to set beside the fill benchmark of the same folder:
#   bench/hq/compare-ls.sh /path/to/Missions [runs]
set -eu
folder=$1
runs=${2:-21}
i=0
times=""
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    ls -l "$folder" >/dev/null
    end=$(date +%s%N)
    times="$times $(( (end - start) / 1000 ))"
    i=$((i + 1))
done
echo "$times" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{a[NR]=$1} END {printf "ls -l median: %.2f ms over %d runs\n", a[int((NR+1)/2)]/1000, NR}'
