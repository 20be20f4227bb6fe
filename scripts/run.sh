#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Installs, builds and runs velplugin: by default the new-account flow
# (--create); any arguments are passed on (e.g. --edit ACCOUNT_ID).
#
# Stores: the user's session bus and accounts database when a session bus is
# reachable; otherwise a private session bus with signond and an accounts
# folder under ${XDG_DATA_HOME:-~/.local/share}/velplugin, kept between runs.
# Display: the user's; without one, Xvfb, and a screenshot of the first page.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/setup.sh >/dev/null

[ "$#" -gt 0 ] || set -- --create
plugin=$repo/build/process/velplugin

# The provider and service files: installed ones, else the repository's.
if [ -z "${AG_PROVIDERS:-}" ]; then
    found=
    IFS=: read -r -a dirs <<< "${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    for d in "${dirs[@]}"; do [ -f "$d/accounts/providers/vel.provider" ] && found=1; done
    if [ -z "$found" ]; then
        export AG_PROVIDERS=$repo/data/accounts/providers
        export AG_SERVICES=$repo/data/accounts/services
        export AG_SERVICE_TYPES=$repo/data/accounts/service_types
    fi
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}/velplugin
mkdir -p "$data"

run_plugin() {
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        "$plugin" "$@"
    else
        local shot=${VEL_SCREENSHOT:-$data/first-page.png}
        echo "No display: running on Xvfb and saving a screenshot of the first page to $shot"
        xvfb-run -a -s "-screen 0 1024x768x24" "$plugin" "$@" --screenshot "$shot"
    fi
}

if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] \
    && dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId >/dev/null 2>&1; then
    echo "Using the session bus and accounts database of this session."
    run_plugin "$@"
else
    export ACCOUNTS=$data/accounts
    export SSO_STORAGE_PATH=$data/sso
    mkdir -p "$ACCOUNTS" "$SSO_STORAGE_PATH"
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d /tmp/velplugin-runtime.XXXXXX) # mode 0700
        export XDG_RUNTIME_DIR
        trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    fi
    echo "No session bus: using a private one, accounts in $ACCOUNTS, signond data in $SSO_STORAGE_PATH."
    export -f run_plugin
    export plugin data
    dbus-run-session --dbus-daemon="$repo/scripts/quiet-dbus-daemon.sh" -- bash -c 'run_plugin "$@"' run_plugin "$@"
fi
