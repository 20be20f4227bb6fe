#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Start-up of `velplugin --create` to its first painted page, and its peak
# resident memory at that moment, against two baselines started the same
# way: a bare Qt Widgets window, and the framework's own start (the same
# window after the session bus, the accounts manager and a new account,
# which the framework does for any plug-in): same platform plugin (xcb on Xvfb, or offscreen without
# xvfb-run, or QT_QPA_PLATFORM as given), same private session bus and
# accounts folder. A library loaded into both (firstpaintprobe) ends each at
# its first painted window. Medians of ROUNDS rounds, the three programs
# taking turns; the goals are against the framework's start.
#   bench/run-startup-bench.sh [ROUNDS]      (default: 20)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh" bench_barewindow bench_frameworkwindow libfirstpaintprobe.so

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
framework=$build/bench/bench_frameworkwindow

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

: > "$bench_dir/bare"; : > "$bench_dir/framework"; : > "$bench_dir/plugin"
measure "$bare" >/dev/null # the first start of all warms the file cache for all
for ((i = 0; i < rounds; i++)); do
    measure "$bare" >> "$bench_dir/bare"
    measure "$framework" >> "$bench_dir/framework"
    measure "$plugin" --create >> "$bench_dir/plugin"
done
column() { cut -d' ' -f"$2" "$bench_dir/$1" | median; }
echo "rounds $rounds, platform $QT_QPA_PLATFORM"
awk -v b="$(column bare 1)" -v f="$(column framework 1)" -v p="$(column plugin 1)" \
    -v bk="$(column bare 2)" -v fk="$(column framework 2)" -v pk="$(column plugin 2)" 'BEGIN {
    printf "bare window:        first paint median %.1f ms, peak RSS median %.1f MB\n", b / 1000, bk / 1024
    printf "framework baseline: first paint median %.1f ms, peak RSS median %.1f MB\n", f / 1000, fk / 1024
    printf "velplugin --create: first paint median %.1f ms, peak RSS median %.1f MB\n", p / 1000, pk / 1024
    printf "against the bare window:        time ratio %.2f, memory ratio %.2f\n", p / b, pk / bk
    printf "against the framework baseline: time ratio %.2f, memory ratio %.2f\n", p / f, pk / fk
    # The goal: what the plug-in adds to the start of the framework.
    printf "goal: time <= 1.10x %s, memory <= 1.10x %s\n", (p / f <= 1.10 ? "met" : "NOT met"),
           (pk / fk <= 1.10 ? "met" : "NOT met")
    printf "ratio %.2f\n", p / f
}'
