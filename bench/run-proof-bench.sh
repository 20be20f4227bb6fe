#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# What the account's proof (FolderSync, and Provision when demanded) adds to
# the OPTIONS check, against an in-process server on loopback.
#   bench/run-proof-bench.sh [ROUNDS]      (default: 50)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh" bench_proof
QT_LOGGING_RULES="*.debug=false;*.info=false" "$build/bench/bench_proof" "${1:-50}"
