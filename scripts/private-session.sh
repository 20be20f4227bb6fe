#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs a command on a private D-Bus session bus whose signond keeps its data in
# a throw-away folder; both end with the command.
#   scripts/private-session.sh COMMAND [ARGS...]
set -euo pipefail
SESSION_DIR=$(mktemp -d /tmp/velplugin-session.XXXXXX)
trap 'rm -rf "$SESSION_DIR"' EXIT
mkdir -p "$SESSION_DIR/sso"
# signond reads its storage folder from the bus daemon's environment.
export SSO_STORAGE_PATH="$SESSION_DIR/sso"
# signond and its clients meet on a socket under XDG_RUNTIME_DIR: one of
# its own, or parallel sessions talk to each other's signond.
mkdir -m 700 "$SESSION_DIR/runtime"
export XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
# signond quits after 5 s without work by default; a test that looks at the
# running daemon must find it there.
export SSO_DAEMON_TIMEOUT=0
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session --dbus-daemon="$(dirname "$0")/quiet-dbus-daemon.sh" -- "$@"
