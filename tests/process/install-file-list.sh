#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# What `cmake --install` puts in place (as the Debian package does), staged
# into a temporary folder from the existing build: exactly these files, no
# test stand-in among them.
#   install-file-list.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
actual=$(cd "$stage" && find . -type f -o -type l | sed 's|^\.||' | sort)
expected=$(sort <<'LIST'
/usr/bin/velplugin
/usr/libexec/velplugin/velplugin-readback
/usr/lib/x86_64-linux-gnu/signon/libveloauth2plugin.so
/usr/share/accounts/providers/vel.provider
/usr/share/accounts/service_types/calendar.service-type
/usr/share/accounts/service_types/e-mail.service-type
/usr/share/accounts/services/velcalendar.service
/usr/share/accounts/services/velmail.service
/usr/share/man/man1/velplugin.1
LIST
)
if [ "$actual" != "$expected" ]; then
    echo "installed files differ from the expected list:"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
echo "installed: $(echo "$actual" | wc -l) files, as expected"
