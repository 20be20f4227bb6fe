#!/usr/bin/env bash
# Installs, builds and runs the whole test suite on private stores (each test
# has a session bus with signond and an accounts folder of its own), then
# each libFuzzer target for 15 s (build-fuzz/), then the network and storing
# tests again in an AddressSanitizer build (build-asan/). Prints CTest's
# summaries and a line per fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -rf build/test-accounts/*/accounts.db*
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" || status=$?

echo "== A short run of each fuzz target (scripts/fuzz.sh)"
scripts/fuzz.sh 15 || status=$?

echo "== The network and storing tests under AddressSanitizer"
[ -f build-asan/CMakeCache.txt ] || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target vel_sanitized_tests >/dev/null
rm -rf build-asan/test-accounts/*/accounts.db*
# Leaks are not judged here: Qt and its plugins keep some by design.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    ctest --test-dir build-asan -L sanitize --output-on-failure -j"$(nproc)" "$@" || status=$?
exit "$status"
