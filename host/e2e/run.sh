#!/usr/bin/env bash
# End-to-end tests of the real executable on a virtual display, driven through WebKitWebDriver.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app="$root/build/tessary-app"
[[ -x $app ]] || { echo "missing $app: run ./scripts/build.sh first" >&2; exit 1; }

work=$(mktemp -d /tmp/tessary-host-e2e.XXXXXX)
trap '[[ -n ${TESSARY_E2E_KEEP:-} ]] || rm -rf "$work"' EXIT

# Two test files at a time, each on a display, bus and keyring of its own: most of a file's time is spent
# waiting (the page, timeouts under test), and the machine has two cores. More workers only make
# the tests that watch timing flaky.
workers=${TESSARY_E2E_WORKERS:-2}
export TESSARY_APP="$app" TESSARY_E2E_WORK="$work"
# Without a lease a file has no display at all, rather than quietly sharing the last worker's.
command=(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS node "$here/runner.mjs" "$workers")
for ((n = 0; n < workers; n++)); do command=("$here/with_display.sh" "${command[@]}"); done
"${command[@]}"
