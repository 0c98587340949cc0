#!/usr/bin/env bash
# Runs a command beside a Secret Service of its own, never the user's keyring: GNOME Keyring with a throw-away
# login keyring (its HOME and XDG_DATA_HOME in a temporary folder) unlocked by a test password. Unless
# --current-bus is given, it runs on a private session bus that starts no service by itself, so the command
# finds nothing but what this script puts there.
#   with_secret_service.sh [--current-bus] keyring|locked|none <command> [args...]
# keyring: an unlocked keyring; locked: one locked again after it was made; none: no Secret Service at all.
set -euo pipefail
current_bus=
if [[ ${1:-} == --current-bus ]]; then current_bus=1; shift; fi
mode=$1
shift
work=$(mktemp -d /tmp/tessary-secret-service.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -z $current_bus ]]; then
  mkdir "$work/bus"
  cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  exec {address_fd}>"$work/address"
  dbus-daemon --config-file="$work/bus.conf" --nofork --print-address="$address_fd" 2>"$work/bus.log" &
  pids+=($!)
  exec {address_fd}>&-
  for _ in $(seq 100); do [[ -s $work/address ]] && break; sleep 0.05; done
  [[ -s $work/address ]] || { cat "$work/bus.log" >&2; exit 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
  export DBUS_SESSION_BUS_ADDRESS
fi

if [[ $mode != none ]]; then
  mkdir -p "$work/home/data" "$work/runtime"
  chmod 700 "$work/runtime"
  # --unlock reads the password on standard input and makes the login keyring with it. The daemon ends with
  # the bus; on a bus that outlives this script it is ended here.
  printf 'test-password' | HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/runtime" \
    gnome-keyring-daemon --unlock --components=secrets --foreground >"$work/keyring.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true && break
    sleep 0.05
  done
  [[ -f $work/home/data/keyrings/login.keyring ]] || sleep 0.2
fi
if [[ $mode == locked ]]; then
  gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
    --method org.freedesktop.Secret.Service.Lock "[objectpath '/org/freedesktop/secrets/collection/login']" >/dev/null
fi

"$@"
