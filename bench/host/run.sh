#!/usr/bin/env bash
# Host benchmark (prints figures; not a test): stripped executable size; start-up to the first page load
# and memory after it, beside a bare WebKit2GTK window loading the same page; bridge round trips; idle cost
# of the workspace (idle.mjs); the boot splash's cost and start to the workspace's first frame (start.mjs).
# Each figure is printed beside its goal.
# Usage: bench/host/run.sh [runs]   (after ./scripts/build.sh; TESSARY_APP=... measures another build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app="${TESSARY_APP:-$root/build/tessary-app}"
[[ -x $app ]] || { echo "missing $app: run ./scripts/build.sh first" >&2; exit 1; }

work=$(mktemp -d /tmp/tessary-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
strip -o "$work/tessary-app.stripped" "$app"
# shellcheck disable=SC2046
cc -O2 -o "$work/bare-webview" "$here/bare_webview.c" $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)

export TESSARY_APP="$app" TESSARY_BARE="$work/bare-webview" TESSARY_DIST="$root/dist" TESSARY_BENCH_WORK="$work"
export TESSARY_STRIPPED="$work/tessary-app.stripped" TESSARY_BENCH_RUNS="${1:-11}"
"$root/host/e2e/with_display.sh" node "$here/bench.mjs"
"$root/host/e2e/with_display.sh" node "$here/start.mjs"
"$root/host/e2e/with_display.sh" node "$here/idle.mjs"
