#!/usr/bin/env bash
# Runs a command on a private virtual display with a small window manager (without one, full screen does
# nothing) and a private session bus, then removes them. Usage: with_display.sh <command> [args...]
set -euo pipefail
work=$(mktemp -d /tmp/tessary-display.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the descriptor.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec {display_fd}>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

matchbox-window-manager -use_titlebar no >"$work/wm.log" 2>&1 &
pids+=($!)

# The accessibility bus only adds start-up time and noise here.
export NO_AT_BRIDGE=1
# The session bus gets a throw-away keyring, so that the application's keyring calls never start the user's
# own keyring service (which the bus would do on the first call, in the real home folder). Each run adds its
# display and bus to TESSARY_E2E_DISPLAYS, one line each: nested runs give the command several, for test
# files running side by side (support/display_lease.mjs).
here=$(cd "$(dirname "$0")" && pwd)
dbus-run-session -- "$here/../tests/with_secret_service.sh" --current-bus keyring bash -c '
  export TESSARY_E2E_DISPLAYS="${TESSARY_E2E_DISPLAYS:-}$DISPLAY $DBUS_SESSION_BUS_ADDRESS
"
  exec "$@"' with_display "$@"
