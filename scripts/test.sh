#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite of the project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"

echo "== Interface unit tests"
npm --prefix "$root/ui" test

echo "== Host unit tests"
# Most host tests wait on sockets and timers rather than the processor, so several run at once.
ctest --test-dir "$root/build" --output-on-failure -j4

echo "== Parsers of outside input under the fuzzer (10 s each, a regression run)"
"$root/scripts/fuzz.sh" 10

echo "== Interface in the browser (stand-in host)"
npm --prefix "$root/ui" run e2e

echo "== Real host end to end"
"$root/host/e2e/run.sh"
