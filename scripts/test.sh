#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite of the project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"

# Runs a suite with each line of its output marked with the suite's name, so that suites running side by side
# stay readable; its exit status is the suite's (pipefail).
marked() {
  local name=$1
  shift
  "$@" 2>&1 | sed -u "s/^/[$name] /"
}

# Waits for every suite started in the background and notes a failure; every phase runs whatever an earlier
# one found, so that one run shows every failing test.
suites=()
failed=0
wait_all() {
  for pid in "${suites[@]}"; do wait "$pid" || failed=1; done
  suites=()
}

echo "== Unit tests of the interface and the host, and the parsers of outside input under the fuzzer"
# Most host tests wait on sockets and timers rather than the processor, so several run at once, beside the
# interface's units, which mostly set up their document model. The fuzzer's run is a regression run (10 s a
# parser), not a search.
marked units npm --prefix "$root/ui" test &
suites+=($!)
marked host-units ctest --test-dir "$root/build" --output-on-failure -j4 &
suites+=($!)
marked fuzz "$root/scripts/fuzz.sh" 10 &
suites+=($!)
wait_all

echo "== End to end: the interface in the browser (stand-in host) beside the real host"
# The browser suite keeps the processor busy drawing software frames on a paused page clock, so time changes
# none of its results; the real host's suite mostly waits on the application's own timers.
marked browser npm --prefix "$root/ui" run e2e &
suites+=($!)
marked real-host "$root/host/e2e/run.sh" &
suites+=($!)
wait_all

if ((failed)); then
  echo "== Some suites failed: see the lines marked with their names above" >&2
  exit 1
fi
