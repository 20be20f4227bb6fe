#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The demo's inside: run by scripts/demo.sh in a private network namespace
# (with the test hosts), on a private session bus with signond, on Xvfb.
#   scripts/demo/flow.sh OUTPUT_DIR [auto|manual|oauth]
# auto: "Set up automatically" (Autodiscover finds the server); manual: "Set
# up manually" and the server address typed on the service selection page;
# oauth: hosted Exchange's way, against a real OAuth server (glewlwyd, run by
# vel-oauth-peer): the address alone, Autodiscover v2, the device page, the
# code approved as the user would (the QR code read off the screen), then a
# sync engine in a process of its own gets tokens from signond, refreshed
# silently, and an error (no dialog) once the user revoked the sign-in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=$1
mode=${2:-auto}
plugin=${VELPLUGIN:-$repo/build/process/velplugin}
tools=${VEL_TEST_TOOLS:-$repo/build/tests}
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

plugin_pid=
nginx_pid=
peer_pid=
cleanup() {
    [ -n "$plugin_pid" ] && kill "$plugin_pid" 2>/dev/null || true
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
    [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null || true
}
trap cleanup EXIT

export ACCOUNTS=$out/accounts XDG_DATA_HOME=$out/data XDG_CONFIG_HOME=$out/config
mkdir -p "$ACCOUNTS" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
if [ ! -f /usr/share/accounts/providers/vel.provider ]; then
    export AG_PROVIDERS=$repo/data/accounts/providers AG_SERVICES=$repo/data/accounts/services
    export AG_SERVICE_TYPES=$repo/data/accounts/service_types
fi

if [ "$mode" = oauth ]; then
    step "starting the OAuth server (glewlwyd behind nginx) on login.example.test, mail.example.test and autodiscover.example.test"
    coproc PEER { "$tools/vel-oauth-peer" 2>"$run/oauth-peer.log"; }
    peer_pid=$PEER_PID
    read -r -t 60 ready <&"${PEER[0]}" || ready=
    [ "$ready" = ready ] || { echo "the OAuth server did not start: $ready" >&2; cat "$run/oauth-peer.log" >&2; exit 1; }
    # As an integrator configures the provider file: the OAuth client and
    # its authority (the shipped file names hosted Exchange's and no client).
    step "configuring the OAuth client in the provider file, as an integrator does"
    mkdir -p "$run/providers"
    sed -e 's|<setting name="client_id"></setting>|<setting name="client_id">velplugin-test</setting>|' \
        -e 's|<setting name="authority">[^<]*</setting>|<setting name="authority">https://login.example.test/api/oidc</setting>|' \
        -e 's|<setting name="scope">[^<]*</setting>|<setting name="scope">EAS.AccessAsUser.All offline_access</setting>|' \
        -e 's|<setting name="hosted_server">[^<]*</setting>|<setting name="hosted_server"></setting>|' \
        "$repo/data/accounts/providers/vel.provider" > "$run/providers/vel.provider"
    grep -q 'velplugin-test' "$run/providers/vel.provider" || { echo "the provider file was not configured" >&2; exit 1; }
    export AG_PROVIDERS=$run/providers AG_SERVICES=$repo/data/accounts/services
    export AG_SERVICE_TYPES=$repo/data/accounts/service_types
else
    step "starting the ActiveSync server (nginx) on autodiscover.example.test and mail.example.test"
    printf '%s:%s\n' "$user" "$(openssl passwd -apr1 "$password")" > "$run/htpasswd"
    sed -e "s|%1|$run|g" -e "s|%2|$tls/hosts.pem|g" -e "s|%3|$tls/hosts.key|g" -e "s|%4|$run/htpasswd|g" \
        -e "s|%5|$repo/tests/data/activesync/foldersync.wbxml|g" \
        "$here/nginx.conf" > "$run/nginx.conf"
    nginx -c "$run/nginx.conf" -e "$run/error.log" &
    nginx_pid=$!
    for _ in $(seq 100); do
        curl -s -o /dev/null https://mail.example.test/ && break
        sleep 0.1
    done
fi
export ACCOUNTSUI_ANNOUNCE_PAGES=1 QT_QPA_PLATFORM=xcb

shot_count=0
shot() {
    shot_count=$((shot_count + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$shots" "$shot_count" "$1")
    import -window root "$file"
    echo "   screenshot: $file"
    # Beside every other page's picture, too.
    mkdir -p "$repo/build/screenshots"
    cp "$file" "$repo/build/screenshots/demo-$mode-$(basename "$file")"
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

if [ "$mode" = oauth ]; then
    step "typing the address alone: no password (real key presses)"
    xdotool mousemove $((X + 240)) $((Y + 223)) click 1
    xdotool type --delay 30 "$address"
    xdotool key Tab Tab # to the password field, as below
else
    step "typing the address and password, the user name left empty (real key presses)"
    xdotool mousemove $((X + 240)) $((Y + 223)) click 1
    xdotool type --delay 30 "$address"
    xdotool key Tab
    xdotool key Tab
    xdotool type --delay 30 "$password"
fi
sleep 0.3
shot creation-page-filled

if [ "$mode" = manual ]; then
    step "pressing 'Set up manually' (from the password field: Show password, domain, the two buttons)"
    xdotool key Tab Tab Tab Tab space
    wait_page VelServiceSelectionAppPage
    step "typing the server address"
    xdotool mousemove $((X + 240)) $((Y + 521)) click 1
    xdotool type --delay 30 "mail.example.test"
    sleep 0.3
    shot service-selection-manual
else
    step "pressing 'Set up automatically' (from the password field: Show password, domain, the button)"
    xdotool key Tab Tab Tab space
    wait_page VelDiscoverProgressView
    shot autodiscover-progress
    wait_page VelServiceSelectionAppPage
    shot service-selection
fi

if [ "$mode" = oauth ]; then
    step "pressing Done: the server asks for a token; the device page shows a code"
    xdotool mousemove $((X + 317)) $((Y + 830)) click 1
    wait_page VelDeviceSignInPage
    # The user scans the QR code with another device: read it off the screen.
    signin_url=
    for _ in $(seq 100); do
        import -window root "$run/device.png"
        signin_url=$(zbarimg --raw -q "$run/device.png" 2>/dev/null | head -n1 || true)
        [ -n "$signin_url" ] && break
        sleep 0.1
    done
    [ -n "$signin_url" ] || { echo "no QR code on the device page; its output:" >&2; cat "$out/plugin.log" >&2; exit 1; }
    shot device-sign-in
    echo "   the QR code carries $signin_url"
    step "approving the code at the OAuth server, as the user does in a browser"
    echo "approve $signin_url" >&"${PEER[1]}"
    read -r -t 60 approved <&"${PEER[0]}" || approved=
    [ "$approved" = approved ] || { echo "the OAuth server did not take the code: $approved" >&2; exit 1; }
    echo "   approved; the check runs again with the token, the account is stored"
    check_times=2
else
    check_times=1
    step "pressing Done: the server and password are checked, the account stored"
    xdotool mousemove $((X + 317)) $((Y + 830)) click 1
fi
for _ in $(seq 300); do
    kill -0 "$plugin_pid" 2>/dev/null || break
    # The check is quick: a picture only if the page was still there.
    # With OAuth the check shows twice: before the device page, and after
    # it with the token.
    if [ "$(grep -c "^page: VelCheckCredentialsDialog " "$out/plugin.log" || true)" -ge "$check_times" ] \
        && [ ! -f "$run/check-shot" ]; then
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

if [ "$mode" = oauth ]; then
    step "the sign-in, in signond only"
    method=$(ag-tool get-account "$id" string:auth/method | awk '{ print $NF }')
    [ "$method" = veloauth2 ] || fail "the account signs in with '$method', not veloauth2"
    echo "   auth/method = veloauth2 (signond's plugin keeps and refreshes the tokens)"
    # Tokens of this server are JSON Web Tokens: they begin "eyJ".
    if grep -rqs -- "eyJ" "$ACCOUNTS" "$out/plugin.log"; then
        fail "a token was found outside signond"
    fi
    echo "   no token in the accounts database or the plug-in's output"
    step "a sync engine, in a process of its own, gets a token from signond (no dialog allowed), uses it until it expired, and asks again"
    "$tools/vel-sync-engine" "$id" expire | tee "$run/engine.log" | sed 's/^/   /' \
        || fail "the sync engine got no token the server takes"
    grep -q '^expired: ' "$run/engine.log" || fail "the first token did not expire"
    grep -q '^token 2: Bearer (fresh)' "$run/engine.log" || fail "the second token was not refreshed"
    echo "   the access token was refreshed silently after it expired (it lives 30 s), and the server takes the new one"
    step "the user revokes the sign-in on the OAuth server's account page"
    echo revoke >&"${PEER[1]}"
    read -r -t 60 revoked <&"${PEER[0]}" || revoked=
    echo "   $revoked"
    [ "${revoked#revoked }" -ge 1 ] 2>/dev/null || fail "nothing was revoked"
    status=0
    "$tools/vel-sync-engine" "$id" 1 > "$run/engine-revoked.log" || status=$?
    sed 's/^/   /' "$run/engine-revoked.log"
    [ "$status" = 2 ] && grep -q '^error: signond error 313:' "$run/engine-revoked.log" \
        || fail "the sync engine was not told to sign in again"
    echo "   the sync engine gets an error (sign in again), not a dialog"
    echo
    echo "Screenshots of every page: $shots"
    ls "$shots"
    exit 0
fi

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
