#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs a test in a network namespace of its own, where it may add and remove
# interfaces, with only loopback up:
#   run-in-netns.sh [--online] [--hosts FILE] COMMAND [ARGS...]
# --online  also brings up a veth pair (nothing leaves the namespace), so the
#           bearer management reports online;
# --hosts   mounts FILE over /etc/hosts (a mount namespace of its own too) and
#           puts every 127.x address it names on loopback; a resolv.conf
#           beside FILE goes over /etc/resolv.conf (the tests' DNS responder
#           listens on the address it names).
# Without the right to make namespaces (not root), the test runs outside with
# VEL_NO_NETNS=1 and skips.
online=0
hosts=
while [ $# -gt 0 ]; do
    case "$1" in
        --online) online=1; shift ;;
        --hosts) hosts=$2; shift 2 ;;
        *) break ;;
    esac
done
if ! unshare -n -m -- true 2>/dev/null; then
    VEL_NO_NETNS=1 exec "$@"
fi
export VEL_NETNS_ONLINE=$online VEL_NETNS_HOSTS=$hosts
exec unshare -n -m -- bash -c '
set -e
ip link set lo up
if [ "$VEL_NETNS_ONLINE" = 1 ]; then
    ip link add veth0 type veth peer name veth1
    ip link set veth1 up
    ip link set veth0 up
fi
if [ -n "$VEL_NETNS_HOSTS" ]; then
    mount --bind "$VEL_NETNS_HOSTS" /etc/hosts
    resolv=$(dirname "$VEL_NETNS_HOSTS")/resolv.conf
    [ ! -f "$resolv" ] || mount --bind "$resolv" /etc/resolv.conf
    for a in $(awk "/^127\\./ { print \$1 }" "$VEL_NETNS_HOSTS" | sort -u); do
        [ "$a" = 127.0.0.1 ] || ip addr add "$a/8" dev lo
    done
fi
exec "$@"' netns "$@"
