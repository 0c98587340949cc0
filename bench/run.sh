#!/usr/bin/env bash
# Every benchmark in one run, each figure beside its peer where it has one: the host (start-up beside a bare
# WebKit2GTK window, memory, bridge round trips, idle cost and how soon it is idle again after input), uploads
# (beside `curl -F`) and the scene (frames, per-frame steps, the peek pass, listeners, GPU memory). Prints
# figures; never fails on speed. Measure on a quiet machine: other work on the two cores moves every figure.
# Usage: bench/run.sh [runs]   (after ./scripts/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs="${1:-11}"
echo "== host (load average at start: $(cut -d' ' -f1-3 /proc/loadavg))"
"$here/host/run.sh" "$runs"
echo "== uploads"
"$here/documents/run.sh" "$(( runs < 7 ? 7 : runs ))"
echo "== scene"
"$here/scene/run.sh"
