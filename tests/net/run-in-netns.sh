#!/usr/bin/env bash
# Runs a test in a network namespace of its own with only loopback up, where
# it may add and remove interfaces. Without the right to make one (not root),
# the test runs outside with VEL_NO_NETNS=1 and skips.
if unshare -n -- true 2>/dev/null; then
    exec unshare -n -- bash -c 'ip link set lo up && exec "$@"' netns "$@"
fi
VEL_NO_NETNS=1 exec "$@"
