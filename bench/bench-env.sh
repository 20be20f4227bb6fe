# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the benchmark scripts: the build folder, and private stores (an
# accounts folder, data and configuration folders) in a temporary folder
# removed on exit, with the provider files of the tests.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
build=${BUILD_DIR:-$repo/build}
bench_dir=$(mktemp -d /tmp/velplugin-bench.XXXXXX)
trap 'rm -rf "$bench_dir"' EXIT
export ACCOUNTS=$bench_dir/accounts XDG_DATA_HOME=$bench_dir/data XDG_CONFIG_HOME=$bench_dir/config
mkdir -p "$ACCOUNTS" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
export AG_PROVIDERS=$repo/tests/data/accounts/providers
export AG_SERVICES=$repo/tests/data/accounts/services
export AG_SERVICE_TYPES=$repo/data/accounts/service_types
plugins=$build/platform/contacts/plugins
export QT_PLUGIN_PATH=$plugins/tracker:$plugins/aggregated:$plugins/activesync
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-"*.debug=false"}
for program in "$@"; do
    if [ ! -x "$build/bench/$program" ]; then
        echo "$build/bench/$program is missing: run the test command (or scripts/setup.sh) first" >&2
        exit 1
    fi
done
