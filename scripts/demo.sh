#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs the whole creation flow with no display and no network, as a person
# would: in a private network namespace with the test host names, a bundled
# ActiveSync server (nginx: Autodiscover and OPTIONS with Basic
# authentication, scripts/demo/nginx.conf), the real window on Xvfb driven by
# real mouse clicks and key presses (xdotool), a private session bus with
# signond and a private accounts folder. Saves a screenshot of every page it
# passes and prints the stored account and whether signond holds the
# password (never the password). Needs root (namespaces).
# oauth: hosted Exchange's way, against a real OAuth server (glewlwyd):
# the address alone, the device page, the code approved, the tokens in
# signond, a sync engine's silent refresh and a revoked sign-in.
#   scripts/demo.sh [OUTPUT_DIR [auto|manual|oauth]]      (default: build/demo auto)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/setup.sh >/dev/null
out=$(realpath -m "${1:-$repo/build/demo}")
rm -rf "$out"
mkdir -p "$out"
# signond loads the OAuth plugin from the build, with the system's others.
export SSO_PLUGINS_DIR=$repo/build/signonplugin/plugins
exec tests/net/run-in-netns.sh --online --hosts tests/data/hosts \
    scripts/private-session.sh xvfb-run -a -s "-screen 0 480x854x24" scripts/demo/flow.sh "$out" "${2:-auto}"
