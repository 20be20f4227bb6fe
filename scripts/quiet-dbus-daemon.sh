#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# dbus-daemon for dbus-run-session --dbus-daemon=: the same daemon, without
# the warning a session bus started by root prints where the container's file
# limit is below the one it asks for (harmless: a session bus needs few files).
# The filter must not hold the address pipe (--print-address FD) open, or
# dbus-run-session waits for its end for ever.
fd=
args=("$@")
for i in "${!args[@]}"; do
    [ "${args[$i]}" = --print-address ] && fd=${args[$((i + 1))]:-}
done
filter() {
    [[ "$fd" =~ ^[0-9]+$ ]] && eval "exec $fd>&-"
    exec grep --line-buffered -v "Failed to set fd limit"
}
exec dbus-daemon "$@" 2> >(filter >&2)
