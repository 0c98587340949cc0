#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite of the project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"

# Each phase's header says how long the command has run, so that a run's log shows where its time went.
phase() { echo "== $1 ($((SECONDS / 60)) min $((SECONDS % 60)) s in)"; }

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

phase "Unit tests of the interface and the host, and the parsers of outside input under the fuzzer"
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

phase "End to end: the interface in the browser (stand-in host)"
# Alone on the machine: its files keep the processor busy drawing software frames.
marked browser npm --prefix "$root/ui" run e2e &
suites+=($!)
wait_all

phase "End to end: the real host"
# Alone as well: its tests watch the application's own timing, which a busy machine stretches.
marked real-host "$root/host/e2e/run.sh" &
suites+=($!)
wait_all

phase "Done"
if ((failed)); then
  echo "== Some suites failed: see the lines marked with their names above" >&2
  exit 1
fi
