#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the libFuzzer targets (clang, in build-fuzz/) and runs each for
# SECONDS (default 15) from the seeds in fuzz/corpus/NAME; what it finds new
# is kept in build-fuzz/corpus/NAME. Stops at the first report (exit 1).
# The seed is fixed (FUZZ_SEED, default 1) so that a short run in the test
# command explores the same way each time; FUZZ_SEED=0 picks a random one.
#   scripts/fuzz.sh [SECONDS] [NAME...]
# NAME: autodiscover_answer, options_outcome, address, server_option, activesync_answer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
[ "$#" -gt 0 ] && shift
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(autodiscover_answer options_outcome address server_option activesync_answer)

[ -f build-fuzz/CMakeCache.txt ] \
    || CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DVEL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target vel_fuzzers >/dev/null

for name in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$name"
    log=build-fuzz/fuzz_$name.log
    # Leaks are not judged: Qt keeps some by design.
    if ! ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ \
        "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
        echo "fuzz_$name: REPORT (see $log)"
        grep -E "ERROR|SUMMARY|runtime error|deadly signal" "$log" | head -20
        exit 1
    fi
    runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    echo "fuzz_$name: $runs inputs in $seconds s, no report"
done
