#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs Debian's Horde with its ActiveSync server for a test, in the test's
# own mount namespace (tests/net/run-in-netns.sh):
#   start-horde.sh RUN_DIR USERS_JSON
# Horde reads its configuration from /etc/horde/horde only, so a folder of
# RUN_DIR is mounted there; written from Horde's own conf.xml (its defaults
# plus ours), with an SQLite database migrated by horde-db-migrate and the
# users and permissions of USERS_JSON set as an administrator would. Then
# php-fpm serves Horde on RUN_DIR/php-fpm.sock until it is stopped.
set -euo pipefail
run=$1
users=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(readlink /proc/self/ns/mnt)" = "$(readlink /proc/1/ns/mnt)" ]; then
    echo "start-horde.sh: not in a mount namespace of its own: refusing to mount over /etc/horde/horde" >&2
    exit 2
fi
for f in /usr/share/horde/rpc.php /usr/bin/horde-db-migrate /usr/sbin/php-fpm8.2; do
    [ -e "$f" ] || { echo "start-horde.sh: $f is missing (php-horde, php-horde-activesync, php-fpm)" >&2; exit 3; }
done

mkdir -p "$run/config" "$run/tmp"
cp -a /etc/horde/horde/. "$run/config/"
rm -f "$run/config/conf.php"
# What conf.php.dist holds, made usable outside a web request; write-conf.php
# starts from it.
sed -e "s/\$_SERVER\['SERVER_NAME'\]/'mail.example.test'/" \
    -e "s/testdisable'\] = true/testdisable'] = false/" \
    "$run/config/conf.php.dist" > "$run/config/conf.php"
mount --bind "$run/config" /etc/horde/horde

php=(php -d error_reporting=E_ERROR -d display_errors=stderr)
"${php[@]}" "$here/write-conf.php" "$run" >"$run/setup.log" 2>&1
"${php[@]}" /usr/bin/horde-db-migrate >>"$run/setup.log" 2>&1
"${php[@]}" "$here/seed.php" "$users" >>"$run/setup.log" 2>&1

sed "s|@RUN@|$run|g" "$here/php-fpm.conf" > "$run/php-fpm.conf"
exec php-fpm8.2 --nodaemonize --allow-to-run-as-root --fpm-config "$run/php-fpm.conf"
