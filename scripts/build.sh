#!/usr/bin/env bash
# The one build entry point: the interface into dist/, then the host, which packs dist/ into its executable.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
npm --prefix "$root/ui" run build
# A compiler cache, where one is installed, lets a second checkout of the project build in seconds.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root/host" -B "$root/build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-MinSizeRel}" "${launcher[@]}"
cmake --build "$root/build" -j "$(nproc)"
