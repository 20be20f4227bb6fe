#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Opens the first page of a new and of an existing account in a real window on
# Xvfb and checks the pictures: the dark theme, not Qt's default grey.
#   e2e_xvfb_first_pages.sh VELPLUGIN OUTPUT_DIR
set -euo pipefail
plugin=$1
out=$2
mkdir -p "$out"
rm -f "$out"/*.png

check_dark() {
    local png=$1
    [ -s "$png" ] || { echo "FAIL: no screenshot $png"; exit 1; }
    # Mean brightness of the picture, 0..1.
    local mean
    mean=$(/usr/bin/convert "$png" -colorspace Gray -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m < 0.25) }' || { echo "FAIL: $png is not dark (mean $mean)"; exit 1; }
    echo "ok: $png mean brightness $mean"
}

xvfb-run -a -s "-screen 0 1024x768x24" "$plugin" --create --screenshot "$out/create.png"
check_dark "$out/create.png"

ag-tool create-account vel "E2E account" >/dev/null
id=$(ag-tool list-accounts | awk '$2 == "vel" { id = $1 } END { print id }')
[ -n "$id" ] || { echo "FAIL: could not seed an account"; exit 1; }
xvfb-run -a -s "-screen 0 1024x768x24" "$plugin" --edit "$id" --screenshot "$out/edit.png"
check_dark "$out/edit.png"
