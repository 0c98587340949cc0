#!/usr/bin/env bash
# Scene benchmark: frames drawn and main-thread time while idle and per-frame step times while
# navigating with 4, 16 and 64 windows, one peek pass over 64 windows, frame times beside an empty
# canvas, GPU memory with 1, 8 and 32 portals, and the built interface's size. Prints figures;
# never fails on speed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# The benchmark page and script resolve their packages from the interface's installation.
ln -sfn "$root/ui/node_modules" "$here/node_modules"
npm --prefix "$root/ui" run build >/dev/null
"$root/ui/node_modules/.bin/vite" build --config "$here/vite.config.ts"
"$root/ui/node_modules/.bin/vitest" run --config "$here/vitest.config.ts" --silent=false
