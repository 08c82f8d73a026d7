#!/bin/sh
# Times `tolvane-sched next --count 500` on an everyday hourly schedule side by side with
# `systemd-analyze calendar --iterations=500` on the same calendar, with hyperfine.
#   bench/schedules/compare-systemd-analyze.sh <build folder>
# Needs hyperfine (apt-get install hyperfine), systemd-analyze (package systemd) and python3 for
# the medians.
set -eu

build=${1:?usage: $0 <build folder>}
tool="$build/bin/tolvane-sched"
[ -x "$tool" ] || { echo "$tool is missing: build the tolvane-sched target first" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing: apt-get install hyperfine" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'VERSION=0.80\r\nAGENTS=\r\nTYPE=2\r\nSTARTTIME=2026-01-01 00:00:00\r\nINTERVAL=1\r\nINTERVALUNIT=2\r\nDAYEXTENDED=N\r\nDAYS=1111111\r\nMONTHS=111111111111\r\nTASKDESCRIPTION=\r\nMAXDURATION=0\r\nCONNECTION=\r\nRECYCLEWHENDONE=Y\r\n' \
    >"$dir/Hourly.ags"

hyperfine --warmup 20 --runs 300 -N --export-json "$dir/result.json" \
    "$tool next $dir/Hourly.ags --count 500" \
    "systemd-analyze calendar --iterations=500 '*-*-* *:00:00'"
python3 - "$dir/result.json" <<'PY'
import json, statistics, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"median {statistics.median(r['times']) * 1000:8.2f} ms  {r['command']}")
PY
