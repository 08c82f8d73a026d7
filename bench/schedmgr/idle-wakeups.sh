#!/bin/sh
# Wake-ups of an idle Schedule Manager: one schedule far ahead, nothing else, for 60 seconds.
# Prints the context switches of each of its threads at the start and the end of the minute.
#   bench/schedmgr/idle-wakeups.sh BUILD_DIR [seconds]
# Run it on a private bus: dbus-run-session -- bench/schedmgr/idle-wakeups.sh build
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-60}
world=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$world"' EXIT
export TOLVANE_REGISTRY="$world/config/registry.db" XDG_CONFIG_HOME="$world/config" \
    XDG_STATE_HOME="$world/state" XDG_DATA_HOME="$world/data" HOME="$world/home" \
    QT_QPA_PLATFORM=offscreen
mkdir -p "$world/base/Schedules" "$world/config" "$HOME"
"$build/bin/tolvane-reg" add 'HKCU\Software\Brenlow\Tolvane\Folders' -v Root -d "$world/base/" \
    >/dev/null
printf 'VERSION=0.80\r\nAGENTS=/bin/true\r\nTYPE=0\r\nSTARTTIME=2099-01-01 00:00:00\r\n' \
    >"$world/base/Schedules/Far.ags"
"$build/bin/SchedMgr" -hide &
pid=$!
sleep 5
switches() {
    for task in /proc/"$pid"/task/*; do
        printf '%s %s\n' "$(cat "$task/comm")" \
            "$(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")"
    done
}
switches >"$world/before"
sleep "$seconds"
switches >"$world/after"
echo "thread / switches at start / at end ($seconds s later)"
paste "$world/before" "$world/after"
