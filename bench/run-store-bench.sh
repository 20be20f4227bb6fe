#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# A full store of a new account (accounts database and signond) against the
# bare library calls that write the same keys and identity, on a private
# session bus with signond and a private accounts folder.
#   bench/run-store-bench.sh [ROUNDS]      (default: 20)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh" bench_store
"$repo/scripts/private-session.sh" ${BENCH_WRAP:-} "$build/bench/bench_store" "${1:-20}"
