#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The demo's inside: run by scripts/demo.sh in a private network namespace
# (with the test hosts), on a private session bus with signond, on Xvfb.
#   scripts/demo/flow.sh OUTPUT_DIR [auto|manual]
# auto: "Set up automatically" (Autodiscover finds the server); manual: "Set
# up manually" and the server address typed on the service selection page.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=$1
mode=${2:-auto}
plugin=${VELPLUGIN:-$repo/build/process/velplugin}
run=$out/run
shots=$out/screenshots
rm -rf "$run" "$shots" "$out/accounts" "$out/data" "$out/config" "$out/plugin.log"
mkdir -p "$run/www/autodiscover" "$shots"
: > "$run/www/autodiscover/autodiscover.xml"
tls=$repo/tests/data/tls
user=john # the server's name for the address's owner: derived from it, never typed
address=john@example.test
# A made-up password for a made-up server; the demo never prints it.
password=demo-$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')

step() { echo "== $*"; }

# Trust the test hosts' authority, in this mount namespace only.
step "trusting the demo server's certificate authority (this namespace only)"
cp -a /etc/ssl/certs/. "$run/certs/" 2>/dev/null || { mkdir -p "$run/certs"; cp -a /etc/ssl/certs/. "$run/certs/"; }
cp "$tls/ca.pem" "$run/certs/velplugin-demo-ca.pem"
openssl rehash "$run/certs" >/dev/null 2>&1
mount --bind "$run/certs" /etc/ssl/certs

step "starting the ActiveSync server (nginx) on autodiscover.example.test and mail.example.test"
printf '%s:%s\n' "$user" "$(openssl passwd -apr1 "$password")" > "$run/htpasswd"
sed -e "s|%1|$run|g" -e "s|%2|$tls/hosts.pem|g" -e "s|%3|$tls/hosts.key|g" -e "s|%4|$run/htpasswd|g" \
    "$here/nginx.conf" > "$run/nginx.conf"
nginx -c "$run/nginx.conf" -e "$run/error.log" &
nginx_pid=$!
plugin_pid=
cleanup() {
    [ -n "$plugin_pid" ] && kill "$plugin_pid" 2>/dev/null || true
    kill "$nginx_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    curl -s -o /dev/null https://mail.example.test/ && break
    sleep 0.1
done

export ACCOUNTS=$out/accounts XDG_DATA_HOME=$out/data XDG_CONFIG_HOME=$out/config
mkdir -p "$ACCOUNTS" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
if [ ! -f /usr/share/accounts/providers/vel.provider ]; then
    export AG_PROVIDERS=$repo/data/accounts/providers AG_SERVICES=$repo/data/accounts/services
    export AG_SERVICE_TYPES=$repo/data/accounts/service_types
fi
export ACCOUNTSUI_ANNOUNCE_PAGES=1 QT_QPA_PLATFORM=xcb

shot_count=0
shot() {
    shot_count=$((shot_count + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$shots" "$shot_count" "$1")
    import -window root "$file"
    echo "   screenshot: $file"
}

# Waits until the plug-in announced page CLASS for the Nth time (default 1).
wait_page() {
    local class=$1 times=${2:-1}
    for _ in $(seq 300); do
        [ "$(grep -c "^page: $class " "$out/plugin.log" || true)" -ge "$times" ] && { sleep 0.3; return 0; }
        kill -0 "$plugin_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the plug-in did not show $class; its output:" >&2
    cat "$out/plugin.log" >&2
    exit 1
}

step "starting velplugin --create on Xvfb"
"$plugin" --create > "$out/plugin.log" 2>&1 &
plugin_pid=$!
wait_page VelAccountAppPage
window=$(xdotool search --sync --onlyvisible --name . | head -n1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y
shot creation-page

step "typing the address and password, the user name left empty (real key presses)"
xdotool mousemove $((X + 240)) $((Y + 223)) click 1
xdotool type --delay 30 "$address"
xdotool key Tab
xdotool key Tab
xdotool type --delay 30 "$password"
sleep 0.3
shot creation-page-filled

if [ "$mode" = manual ]; then
    step "pressing 'Set up manually'"
    xdotool mousemove $((X + 240)) $((Y + 616)) click 1
    wait_page VelServiceSelectionAppPage
    step "typing the server address"
    xdotool mousemove $((X + 240)) $((Y + 569)) click 1
    xdotool type --delay 30 "mail.example.test"
    sleep 0.3
    shot service-selection-manual
else
    step "pressing 'Set up automatically'"
    xdotool mousemove $((X + 240)) $((Y + 552)) click 1
    wait_page VelDiscoverProgressView
    shot autodiscover-progress
    wait_page VelServiceSelectionAppPage
    shot service-selection
fi

step "pressing Done: the server and password are checked, the account stored"
xdotool mousemove $((X + 317)) $((Y + 830)) click 1
for _ in $(seq 300); do
    kill -0 "$plugin_pid" 2>/dev/null || break
    # The check is quick: a picture only if the page was still there.
    if grep -q "^page: VelCheckCredentialsDialog " "$out/plugin.log" && [ ! -f "$run/check-shot" ]; then
        touch "$run/check-shot"
        # The plug-in may end meanwhile, and the X server reset with its
        # last client: then there is no picture, and no need for one.
        if import -window root "$run/check.png" 2>/dev/null && kill -0 "$plugin_pid" 2>/dev/null \
            && awk -v m="$(convert "$run/check.png" -format '%[fx:mean]' info:)" 'BEGIN { exit !(m > 0.01) }'; then
            shot_count=$((shot_count + 1))
            mv "$run/check.png" "$(printf '%s/%02d-credentials-check.png' "$shots" "$shot_count")"
        fi
    fi
    sleep 0.1
done
if kill -0 "$plugin_pid" 2>/dev/null; then
    shot not-finished
    echo "the plug-in did not finish; its output:" >&2
    cat "$out/plugin.log" >&2
    exit 1
fi
wait "$plugin_pid" && status=0 || status=$?
plugin_pid=
echo "   velplugin ended with status $status"

step "the stored account (ag-tool)"
id=$(ag-tool list-accounts | awk '$2 == "vel" { id = $1 } END { print id }')
[ -n "$id" ] || { echo "no account was stored" >&2; exit 1; }
ag-tool list-accounts
ag-tool list-settings "$id"
echo "-- enabled services"
ag-tool list-enabled "$id"
echo "-- velmail"
for key in string:emailaddress string:connection/exchange_server int:connection/port bool:connection/secure_connection \
    bool:sync/mail bool:sync/contacts bool:schedule/enabled int:schedule/peak_schedule int:schedule/off_peak_schedule \
    int:CredentialsId; do
    ag-tool get-service "$id" velmail "$key"
done

step "checking the stored account"
fail() { echo "   $*" >&2; exit 1; }
ag-tool list-enabled | awk -v id="$id" '$1 == id { found = 1 } END { exit !found }' || fail "the account is not enabled"
ag-tool list-enabled "$id" | grep -q velmail || fail "the mail service is not enabled"
for key in bool:schedule/enabled int:schedule/peak_schedule int:schedule/off_peak_schedule int:schedule/peak_days \
    int:schedule/peak_start_tm int:schedule/peak_end_tm; do
    ag-tool get-service "$id" velmail "$key" | grep -q ' = ' || fail "no $key in velmail"
done
[ "$(ag-tool get-account "$id" string:SyncTarget | awk '{ print $NF }')" = "Vel#$id" ] \
    || fail "no contacts sync target"
echo "   enabled, with its mail service, the six schedule keys and its contacts sync target"

step "the password, in signond only"
identity=$(ag-tool get-service "$id" velmail int:CredentialsId | awk '{ print $NF }')
echo "   identity id: ${identity:-none}"
path=$(gdbus call --session --dest com.google.code.AccountsSSO.SingleSignOn \
    --object-path /com/google/code/AccountsSSO/SingleSignOn \
    --method com.google.code.AccountsSSO.SingleSignOn.AuthService.getIdentity "uint32 $identity" "" \
    | sed -n "s/^(objectpath '\([^']*\)'.*/\1/p")
stored=$(gdbus call --session --dest com.google.code.AccountsSSO.SingleSignOn --object-path "$path" \
    --method com.google.code.AccountsSSO.SingleSignOn.Identity.verifySecret "$password")
if [ "$stored" = "(true,)" ]; then
    echo "   signond holds the account's password: yes"
else
    echo "   signond does not hold the account's password" >&2
    exit 1
fi
if grep -rqs -- "$password" "$ACCOUNTS" "$out/plugin.log"; then
    echo "   the password was found outside signond" >&2
    exit 1
fi
echo "   not in the accounts database, not in the plug-in's output"
echo
echo "Screenshots of every page: $shots"
ls "$shots"
