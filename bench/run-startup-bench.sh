#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Start-up of `velplugin --create` to its first painted page, and its peak
# resident memory at that moment, against a bare Qt Widgets window started
# the same way: same platform plugin (xcb on Xvfb, or offscreen without
# xvfb-run, or QT_QPA_PLATFORM as given), same private session bus and
# accounts folder. A library loaded into both (firstpaintprobe) ends each at
# its first painted window. Medians of ROUNDS rounds, the two programs
# taking turns.
#   bench/run-startup-bench.sh [ROUNDS]      (default: 20)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh" bench_barewindow libfirstpaintprobe.so

if [ "${1:-}" != --inner ]; then
    rounds=${1:-20}
    # The provider files a real start reads: the installed ones' copies.
    export AG_PROVIDERS=$repo/data/accounts/providers AG_SERVICES=$repo/data/accounts/services
    if [ -z "${QT_QPA_PLATFORM:-}" ] && command -v xvfb-run >/dev/null; then
        export QT_QPA_PLATFORM=xcb
        exec "$repo/scripts/private-session.sh" xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inner "$rounds"
    fi
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
    exec "$repo/scripts/private-session.sh" "$0" --inner "$rounds"
fi
rounds=$2
probe=$build/bench/libfirstpaintprobe.so
plugin=$build/process/velplugin
bare=$build/bench/bench_barewindow

# Prints "MILLISECONDS KILOBYTES" for one start of the given command.
measure() {
    local start out
    start=$(date +%s%N)
    out=$(/usr/bin/time -f "%M" -o "$bench_dir/rss" env LD_PRELOAD="$probe" "$@" 2>/dev/null | grep '^first-paint ' || true)
    if [ -z "$out" ]; then
        echo "$* did not paint a window" >&2
        exit 1
    fi
    echo "$(( (${out#first-paint } - start) / 1000 ))" "$(tail -n1 "$bench_dir/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$bench_dir/bare"; : > "$bench_dir/plugin"
measure "$bare" >/dev/null # the first start of all warms the file cache for both
for ((i = 0; i < rounds; i++)); do
    measure "$bare" >> "$bench_dir/bare"
    measure "$plugin" --create >> "$bench_dir/plugin"
done
bare_us=$(cut -d' ' -f1 "$bench_dir/bare" | median)
plugin_us=$(cut -d' ' -f1 "$bench_dir/plugin" | median)
bare_kb=$(cut -d' ' -f2 "$bench_dir/bare" | median)
plugin_kb=$(cut -d' ' -f2 "$bench_dir/plugin" | median)
echo "rounds $rounds, platform $QT_QPA_PLATFORM"
awk -v b="$bare_us" -v p="$plugin_us" -v bk="$bare_kb" -v pk="$plugin_kb" -v platform="$QT_QPA_PLATFORM" 'BEGIN {
    printf "bare window:        first paint median %.1f ms, peak RSS median %.1f MB\n", b / 1000, bk / 1024
    printf "velplugin --create: first paint median %.1f ms, peak RSS median %.1f MB\n", p / 1000, pk / 1024
    printf "memory ratio %.2f\n", pk / bk
    # The goals: close to a bare window on a real display, a little more
    # room offscreen (where the bare window itself does almost nothing).
    xcb = platform == "xcb"
    goal_t = xcb ? 1.10 : 1.30
    goal_m = xcb ? 1.10 : 1.35
    printf "goal: time <= %.2fx %s, memory <= %.2fx %s\n", goal_t, (p / b <= goal_t ? "met" : "NOT met"),
           goal_m, (pk / bk <= goal_m ? "met" : "NOT met")
    printf "ratio %.2f\n", p / b
}'
