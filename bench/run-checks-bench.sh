#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The account questions (account limit, same account, contacts availability)
# against a bare libaccounts-qt loop over the same accounts, at several
# database sizes, on a private session bus and accounts folder.
#   bench/run-checks-bench.sh [ROUNDS] [SIZES...]      (default: 20 10 100 1000)
set -euo pipefail
source "$(dirname "$0")/bench-env.sh" bench_checks
[ "$#" -gt 0 ] || set -- 20 10 100 1000
"$repo/scripts/private-session.sh" "$build/bench/bench_checks" "$@"
