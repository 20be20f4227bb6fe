#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs the plug-in in a pseudo-translation: every text 40 % longer, with
# accented letters, built from translations/velplugin_en.ts; with --rtl, laid
# out right to left as well. Other arguments go to scripts/run.sh.
#   scripts/pseudo-translation.sh [--rtl] [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
cmake --build build --target velpseudots >/dev/null
out=build/pseudo-translation
mkdir -p "$out"
build/tests/velpseudots translations/velplugin_en.ts "$out/velplugin_en.ts"
lrelease=$(command -v lrelease || echo /usr/lib/qt5/bin/lrelease)
"$lrelease" -silent -idbased "$out/velplugin_en.ts" -qm "$out/velplugin_en.qm"
rm -f "$out/direction_en.qm"
if [ "${1:-}" = --rtl ]; then
    # How a right-to-left language says so: Qt reads the layout direction
    # from the translation of QT_LAYOUT_DIRECTION.
    cat > "$out/direction_en.ts" <<'TS'
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
</TS>
TS
    "$lrelease" -silent "$out/direction_en.ts" -qm "$out/direction_en.qm"
    shift
fi
[ "$#" -gt 0 ] || set -- --create
VEL_TRANSLATIONS=$PWD/$out LANG=en_US.UTF-8 exec scripts/run.sh "$@"
