#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the Debian package velplugin_VERSION_ARCH.deb (Debian 12, as root):
# installs the build dependencies, builds from debian/ and checks the
# package with lintian. The package is left in dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

TOOLS=(build-essential debhelper lintian fakeroot dpkg-dev git)
missing=()
for p in "${TOOLS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
export DEBIAN_FRONTEND=noninteractive
if [ "${#missing[@]}" -gt 0 ] || ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    apt-get update -q
    [ "${#missing[@]}" -eq 0 ] || apt-get install -y -q --no-install-recommends "${missing[@]}"
    apt-get build-dep -y -q ./ # what debian/control asks for
fi

# dpkg-buildpackage writes next to the source tree; a copy of the tree keeps
# the checkout (and its build folders) out of the package's source.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git ls-files -z | tar --null -T - -cf - | (mkdir "$work/velplugin" && cd "$work/velplugin" && tar -xf -)
(cd "$work/velplugin" && dpkg-buildpackage -b -us -uc -j"$(nproc)")
mkdir -p dist
cp "$work"/velplugin_*.deb dist/
deb=$(ls dist/velplugin_*.deb | tail -n 1)
lintian --fail-on error,warning "$deb"
echo "Built $deb"
