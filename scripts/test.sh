#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Installs, builds and runs the whole test suite on private stores (each test
# has a session bus with signond and an accounts folder of its own), then
# each libFuzzer target for 15 s (build-fuzz/), then the network, storing,
# page and end-to-end tests again in a sanitizer build (build-asan/:
# AddressSanitizer with leak checking, UndefinedBehaviorSanitizer). Prints CTest's
# summaries and a line per fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -rf build/test-accounts/*/accounts.db*
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" || status=$?

echo "== A short run of each fuzz target (scripts/fuzz.sh)"
scripts/fuzz.sh 15 || status=$?

echo "== The network, storing, page and end-to-end tests under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
[ -f build-asan/CMakeCache.txt ] || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target vel_sanitized_tests >/dev/null
rm -rf build-asan/test-accounts/*/accounts.db*
# The tests carry their sanitizer options (tests/CMakeLists.txt): any report fails.
ctest --test-dir build-asan -L sanitize --output-on-failure -j"$(nproc)" "$@" || status=$?
exit "$status"
