#!/usr/bin/env bash
# Runs a command on a private D-Bus session bus whose signond keeps its data in
# a throw-away folder; both end with the command.
#   scripts/private-session.sh COMMAND [ARGS...]
set -euo pipefail
SESSION_DIR=$(mktemp -d /tmp/velplugin-session.XXXXXX)
trap 'rm -rf "$SESSION_DIR"' EXIT
mkdir -p "$SESSION_DIR/sso"
# signond reads its storage folder from the bus daemon's environment.
export SSO_STORAGE_PATH="$SESSION_DIR/sso"
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- "$@"
