#!/usr/bin/env bash
# End-to-end tests of the real executable on a virtual display, driven through WebKitWebDriver.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app="$root/build/tessary-app"
[[ -x $app ]] || { echo "missing $app: run ./scripts/build.sh first" >&2; exit 1; }

work=$(mktemp -d /tmp/tessary-host-e2e.XXXXXX)
trap '[[ -n ${TESSARY_E2E_KEEP:-} ]] || rm -rf "$work"' EXIT

export TESSARY_APP="$app" TESSARY_E2E_WORK="$work"
"$here/with_display.sh" node --test --test-concurrency=1 "$here"/*.test.mjs
