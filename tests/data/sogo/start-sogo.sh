#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs Debian's SOGo with its ActiveSync module for a test, in the test's
# own network and mount namespaces (tests/net/run-in-netns.sh):
#   start-sogo.sh RUN_DIR
# as its documentation sets it up: PostgreSQL for its tables and an SQL
# user source (users.sql), memcached, Dovecot for the mail folders, sogod on
# 127.0.0.1:20000 (nginx in front is the test's). SOGo reads only
# /etc/sogo/sogo.conf, so the run folder's is mounted there. RUN_DIR/ready
# appears once sogod answers; it all runs until this script is stopped.
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
pg=/usr/lib/postgresql/15/bin

for ns in mnt net; do
    if [ "$(readlink /proc/self/ns/$ns)" = "$(readlink /proc/1/ns/$ns)" ]; then
        echo "start-sogo.sh: not in a $ns namespace of its own: refusing to start" >&2
        exit 2
    fi
done
for f in /usr/sbin/sogod /usr/lib/GNUstep/SOGo/ActiveSync.SOGo "$pg/postgres" /usr/bin/memcached /usr/sbin/dovecot; do
    [ -e "$f" ] || { echo "start-sogo.sh: $f is missing (sogo, sogo-activesync, postgresql, memcached, dovecot-imapd)" >&2; exit 3; }
done

# The daemons run as their own users, each in a folder of its own.
chmod 755 "$run"
mkdir -p "$run/postgres" "$run/postgres-socket" "$run/sogo" "$run/mail" "$run/dovecot"
chown postgres "$run/postgres" "$run/postgres-socket"
chown sogo "$run/sogo" "$run/mail"
for f in sogo.conf dovecot.conf; do
    sed "s|@RUN@|$run|g" "$here/$f" > "$run/$f"
done
echo 'frank:{PLAIN}frank-sogo-pw' > "$run/dovecot/passwd"
echo 'gina:{PLAIN}gina-sogo-pw' >> "$run/dovecot/passwd"
mount --bind "$run/sogo.conf" /etc/sogo/sogo.conf

# The daemons run as their users with setpriv, which becomes the daemon, so
# that each is stopped as itself; PostgreSQL last, with a fast shutdown.
as() { local user=$1; shift; HOME=$run/$user exec setpriv --reuid="$user" --regid="$user" --init-groups "$@"; }
# sogod's watchdog starts a new worker when one ends: it and its workers
# are killed outright (their state is the throw-away database's).
pids=()
stop() {
    trap - EXIT TERM INT
    if [ -n "${sogod:-}" ]; then
        pkill -KILL -P "$sogod" 2>/dev/null || true
        kill -KILL "$sogod" 2>/dev/null || true
    fi
    [ "${#pids[@]}" -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    wait "${pids[@]}" ${sogod:-} 2>/dev/null || true
    [ -z "${postgres:-}" ] || { kill -INT "$postgres" 2>/dev/null; wait "$postgres" 2>/dev/null; } || true
}
trap stop EXIT TERM INT

(as postgres "$pg/initdb" -D "$run/postgres" -A trust -U postgres >"$run/setup.log" 2>&1)
as postgres "$pg/postgres" -D "$run/postgres" -k "$run/postgres-socket" \
    -c listen_addresses=127.0.0.1 -p 5432 >"$run/postgres.log" 2>&1 &
postgres=$!
until "$pg/pg_isready" -h 127.0.0.1 -q; do sleep 0.05; done
psql -q -h 127.0.0.1 -U postgres -c "CREATE USER sogo PASSWORD 'sogo'" -c "CREATE DATABASE sogo OWNER sogo" >>"$run/setup.log"
psql -q -h 127.0.0.1 -U sogo sogo -f "$here/users.sql" >>"$run/setup.log"

memcached -u memcache -l 127.0.0.1 -p 11211 &
pids+=($!)
dovecot -F -c "$run/dovecot.conf" &
pids+=($!)
as sogo /usr/sbin/sogod -WONoDetach YES &
sogod=$!
until bash -c '</dev/tcp/127.0.0.1/20000' 2>/dev/null; do sleep 0.05; done
touch "$run/ready"
wait "$sogod"
