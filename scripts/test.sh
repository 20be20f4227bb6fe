#!/usr/bin/env bash
# Installs, builds and runs the whole test suite on private stores (a private
# session bus with signond, per-test accounts folders). Prints CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -rf build/test-accounts/*/accounts.db*
exec scripts/private-session.sh ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
