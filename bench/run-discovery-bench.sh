#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs bench_discovery in a private network namespace with the test hosts
# (needs root, like the tests that use real host names).
#   bench/run-discovery-bench.sh [ROUNDS] [DELAY_MS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build}
exec "$here/../tests/net/run-in-netns.sh" --online --hosts "$here/../tests/data/hosts" \
    "$build/bench/bench_discovery" "$@"
