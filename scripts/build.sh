#!/usr/bin/env bash
# The one build entry point: the interface into dist/, then the host, which packs dist/ into its executable.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
npm --prefix "$root/ui" run build
cmake -S "$root/host" -B "$root/build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}"
cmake --build "$root/build" -j "$(nproc)"
