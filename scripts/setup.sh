#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Installs what velplugin needs on Debian 12 (as root) and builds it in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    cmake g++ make pkg-config
    qtbase5-dev qttools5-dev qttools5-dev-tools qtpim5-dev
    libaccounts-qt5-dev libaccounts-glib-tools
    libsignon-qt5-dev signond signon-plugin-password signon-plugins-dev
    dbus dbus-x11 xvfb xauth x11-apps xdotool imagemagick fonts-dejavu-core libglib2.0-bin
    nginx libnginx-mod-http-js openssl libssl-dev qtbase5-private-dev curl iproute2 util-linux valgrind sqlite3
    clang libclang-rt-14-dev
    glewlwyd dbconfig-no-thanks libqrencode-dev zbar-tools
    php-horde php-horde-activesync php-fpm php-sqlite3
    sogo sogo-activesync postgresql memcached dovecot-imapd
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # The OAuth server of the tests, without a database set up for it: each
    # test makes its own.
    echo "glewlwyd glewlwyd/config_type select No configuration" | debconf-set-selections
    # The tests run every server privately, in namespaces of their own: none
    # of them is started as a system service by its installation.
    policy=
    if [ ! -e /usr/sbin/policy-rc.d ]; then
        policy=/usr/sbin/policy-rc.d
        printf '#!/bin/sh\nexit 101\n' > "$policy"
        chmod 755 "$policy"
        trap 'rm -f "$policy"' EXIT
    fi
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
    [ -z "$policy" ] || rm -f "$policy"
fi

# Configured once: the build re-runs CMake by itself when a CMakeLists.txt
# changes, and an unchanged tree then compiles and links nothing.
build_type=${BUILD_TYPE:-Debug}
if ! grep -qx "CMAKE_BUILD_TYPE:STRING=$build_type" build/CMakeCache.txt 2>/dev/null; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build build -j"$(nproc)"
