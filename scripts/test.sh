#!/usr/bin/env bash
# Installs, builds and runs the whole test suite on private stores (each test
# has a session bus with signond and an accounts folder of its own). Prints
# CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -rf build/test-accounts/*/accounts.db*
exec ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
