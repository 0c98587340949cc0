// Looks at the X display the application runs on.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, readlinkSync } from "node:fs";

const run = (program, args) => execFileSync(program, args, { encoding: "utf8" });

// X window ids of mapped windows with exactly this title, or null when there is none yet.
export function viewableWindowsTitled(title) {
  let ids;
  try {
    ids = run("xdotool", ["search", "--onlyvisible", "--name", `^${title}$`]).split("\n").filter(Boolean);
  } catch {
    return null; // xdotool exits 1 when nothing matches
  }
  const viewable = ids.filter((id) => {
    try {
      return windowSize(id).viewable;
    } catch {
      return false; // destroyed since the search (a dialog going away)
    }
  });
  return viewable.length > 0 ? viewable : null;
}

export function windowState(id) {
  return run("xprop", ["-id", id, "_NET_WM_STATE"]);
}

export function windowSize(id) {
  const info = run("xwininfo", ["-id", id]);
  const number = (label) => Number(new RegExp(`${label}:\\s+(\\d+)`).exec(info)[1]);
  return { width: number("Width"), height: number("Height"), viewable: /Map State: IsViewable/.test(info) };
}

export function screenSize() {
  const info = run("xwininfo", ["-root"]);
  const number = (label) => Number(new RegExp(`${label}:\\s+(\\d+)`).exec(info)[1]);
  return { width: number("Width"), height: number("Height") };
}

// Size and colour spread (0 for a single colour, up to 1) of a PNG, or of a horizontal band of it
// (`region`: top and bottom as fractions of its height), measured by ImageMagick.
export function imageStatistics(pngPath, region = { top: 0, bottom: 1 }) {
  const [, fullHeight] = run("identify", ["-format", "%w %h", pngPath]).trim().split(" ").map(Number);
  const top = Math.round(region.top * fullHeight);
  const bandHeight = Math.round((region.bottom - region.top) * fullHeight);
  const [spread, width, height] = run("convert", [
    pngPath, "-crop", `x${bandHeight}+0+${top}`, "+repage", "-format", "%[fx:standard_deviation] %w %h", "info:",
  ])
    .trim()
    .split(" ")
    .map(Number);
  return { spread, width, height };
}

// The share of a band's pixels that are (nearly) white, or with `dark` (nearly) black.
export function brightShare(pngPath, region, { dark = false } = {}) {
  const [, fullHeight] = run("identify", ["-format", "%w %h", pngPath]).trim().split(" ").map(Number);
  const top = Math.round(region.top * fullHeight);
  const bandHeight = Math.round((region.bottom - region.top) * fullHeight);
  return Number(
    run("convert", [
      pngPath, "-crop", `x${bandHeight}+0+${top}`, "+repage", "-colorspace", "Gray", ...(dark ? ["-negate"] : []),
      "-threshold", "97%", "-format", "%[fx:mean]", "info:",
    ]).trim(),
  );
}

export function childPids(parentPid) {
  try {
    return run("ps", ["-o", "pid=", "--ppid", String(parentPid)]).split("\n").map((s) => s.trim()).filter(Boolean);
  } catch {
    return [];
  }
}

export function isRunning(pid) {
  try {
    process.kill(Number(pid), 0);
    return true;
  } catch {
    return false;
  }
}

// Running or runnable: a zombie that waits to be reaped by whoever adopted it counts as gone.
export function isAlive(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2, stat.lastIndexOf(")") + 3) !== "Z";
  } catch {
    return false;
  }
}

// Processes running `binary` whose environment holds `entry` ("NAME=value"): finds an instance that this
// test started indirectly (a relaunch) without touching any other.
export function processesOf(binary, entry) {
  const found = [];
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) !== binary) continue;
      if (readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(entry)) found.push(pid);
    } catch {
      // ended meanwhile, or not ours to read
    }
  }
  return found;
}
