#!/usr/bin/env bash
# Upload benchmark (prints figures; not a test): the host's resident memory while upload_file streams a
# 1 GiB file to a stand-in example service, beside the same process idle, and the upload throughput on
# loopback beside `curl -F` sending the same file to the same stand-in in the same run.
# Usage: bench/documents/run.sh [runs]   (after ./scripts/build.sh; TESSARY_APP=... measures another build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app="${TESSARY_APP:-$root/build/tessary-app}"
[[ -x $app ]] || { echo "missing $app: run ./scripts/build.sh first" >&2; exit 1; }

work=$(mktemp -d /tmp/tessary-bench-documents.XXXXXX)
trap 'rm -rf "$work"' EXIT
head -c 1073741824 /dev/zero >"$work/upload.bin"
# Written out before anything is timed: the kernel flushing a fresh gigabyte slows whichever upload runs then.
sync "$work/upload.bin"

export TESSARY_APP="$app" TESSARY_BENCH_WORK="$work" TESSARY_BENCH_FILE="$work/upload.bin" TESSARY_BENCH_RUNS="${1:-7}"
"$root/host/e2e/with_display.sh" node "$here/bench.mjs"
