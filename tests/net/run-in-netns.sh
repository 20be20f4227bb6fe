#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs a test in a network namespace of its own, where it may add and remove
# interfaces, with only loopback up:
#   run-in-netns.sh [--online] [--hosts FILE] [--ca PEM] COMMAND [ARGS...]
# --online  also brings up a veth pair (nothing leaves the namespace), so the
#           bearer management reports online;
# --hosts   mounts FILE over /etc/hosts (a mount namespace of its own too) and
#           puts every 127.x address it names on loopback; a resolv.conf
#           beside FILE goes over /etc/resolv.conf (the tests' DNS responder
#           listens on the address it names).
# --ca      makes PEM the only certificate authority the system trusts
#           (a folder of its own over /etc/ssl/certs), as a daemon that
#           checks certificates the system's way needs for the test hosts.
# Without the right to make namespaces (not root), the test runs outside with
# VEL_NO_NETNS=1 and skips.
online=0
hosts=
ca=
while [ $# -gt 0 ]; do
    case "$1" in
        --online) online=1; shift ;;
        --hosts) hosts=$2; shift 2 ;;
        --ca) ca=$2; shift 2 ;;
        *) break ;;
    esac
done
if ! unshare -n -m -- true 2>/dev/null; then
    VEL_NO_NETNS=1 exec "$@"
fi
export VEL_NETNS_ONLINE=$online VEL_NETNS_HOSTS=$hosts VEL_NETNS_CA=$ca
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
if [ -n "$VEL_NETNS_CA" ]; then
    # A tmpfs: gone with the namespace.
    mount -t tmpfs tmpfs /etc/ssl/certs
    cp "$VEL_NETNS_CA" /etc/ssl/certs/test-ca.pem
    cp "$VEL_NETNS_CA" /etc/ssl/certs/ca-certificates.crt
    openssl rehash /etc/ssl/certs >/dev/null
fi
exec "$@"' netns "$@"
