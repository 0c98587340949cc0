// host/e2e/run.sh runs test files side by side, each worker with a virtual display, session bus and keyring
// of its own (with_display.sh lists them in TESSARY_E2E_DISPLAYS, one "display bus-address" line each). A
// test file's process leases a free one before its tests start, so two files never share a screen, a pointer,
// a keyboard focus or a bus. A file that needs the whole machine (it loads every core on purpose) leases all
// of them: no other file runs beside it. Leases are files holding the leaser's process id, given back when
// the process ends; one left by a process that died is taken over.
import { linkSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { isAlive } from "./desktop.mjs";

const listed = (process.env.TESSARY_E2E_DISPLAYS ?? "").split("\n").filter(Boolean).map((line) => {
  const [display, bus] = line.split(" ");
  return { display, bus };
});
const folder = join(process.env.TESSARY_E2E_WORK ?? tmpdir(), "display-leases");
const held = new Set();

process.on("exit", () => held.forEach((path) => rmSync(path, { force: true })));

// The process that holds a lease file, or null when nobody does (or the holder died).
function holder(path) {
  try {
    const owner = readFileSync(path, "utf8");
    return isAlive(owner) ? owner : null;
  } catch {
    return null;
  }
}

// True when this process now holds the lease file, also when it took over a dead process's. The file comes
// into being whole, with the holder's id in it (a hard link of a finished file).
function take(path) {
  const mine = `${path}.${process.pid}`;
  writeFileSync(mine, String(process.pid));
  try {
    for (;;) {
      try {
        linkSync(mine, path);
        held.add(path);
        return true;
      } catch (error) {
        if (error.code !== "EEXIST") throw error;
      }
      const owner = holder(path);
      if (owner === String(process.pid)) return true;
      if (owner !== null) return false;
      rmSync(path, { force: true });
    }
  } finally {
    rmSync(mine, { force: true });
  }
}

function giveBack(path) {
  rmSync(path, { force: true });
  held.delete(path);
}

const slot = (index) => join(folder, `display-${index}`);
// Claimed first by a file that wants the machine to itself: from then on no other file takes a display.
const ALONE = join(folder, "alone");

async function lease({ alone }) {
  mkdirSync(folder, { recursive: true });
  if (alone) {
    while (!take(ALONE)) await sleep(200);
    // Files already running go on to their end.
    while (!listed.every((_, index) => take(slot(index)))) await sleep(200);
    return listed[0];
  }
  for (;;) {
    const free = listed.findIndex((_, index) => take(slot(index)));
    if (free >= 0) {
      // A file that wants the machine alone may have claimed it meanwhile: it goes first.
      if (holder(ALONE) === null) return listed[free];
      giveBack(slot(free));
    }
    await sleep(200);
  }
}

// Points this process, and every program it starts from now on, at the leased display and bus. Without a
// list (a file run on a display of the caller's own) there is nothing to lease.
export async function leaseDisplay({ alone = false } = {}) {
  if (listed.length === 0) return;
  const { display, bus } = await lease({ alone });
  process.env.DISPLAY = display;
  process.env.DBUS_SESSION_BUS_ADDRESS = bus;
}
