// What the display itself shows (not the web engine's own snapshot, which draws the page anew): screenshots
// of the X root window and their comparison, by ImageMagick.
import { execFileSync, spawnSync } from "node:child_process";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

const run = (program, args) => execFileSync(program, args, { encoding: "utf8", timeout: 30000 });

export function grabScreen(path) {
  run("import", ["-window", "root", path]);
  return path;
}

// The share of pixels whose colour differs by more than a few per cent between two screenshots.
export function differingShare(a, b) {
  // compare prints the count on standard error and exits 1 when the images differ.
  const result = spawnSync("compare", ["-metric", "AE", "-fuzz", "3%", a, b, "null:"], { encoding: "utf8", timeout: 30000 });
  const count = Number.parseFloat(result.stderr);
  if (!Number.isFinite(count)) throw new Error(`compare failed: ${result.stderr}`);
  const [width, height] = run("identify", ["-format", "%w %h", a]).trim().split(" ").map(Number);
  return count / (width * height);
}

export function pixelAt(path, x, y) {
  const text = run("convert", [path, "-format", `%[fx:int(255*p{${x},${y}}.r)] %[fx:int(255*p{${x},${y}}.g)] %[fx:int(255*p{${x},${y}}.b)]`, "info:"]);
  return text.trim().split(" ").map(Number);
}

export const nearColour = (actual, expected, tolerance = 6) => actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);

// A screenshot once the display has stopped changing: two in a row, `interval` apart, that agree. An idle
// workspace draws nothing, so this waits out glides and fades; a picture left stale is still, too.
export async function stillScreen(folder, label, { timeout = 60000, interval = 1000 } = {}) {
  const end = Date.now() + timeout;
  let previous = grabScreen(join(folder, `${label}-0.png`));
  for (let n = 1; ; n++) {
    await sleep(interval);
    const current = grabScreen(join(folder, `${label}-${n % 2}.png`));
    if (differingShare(previous, current) === 0) return current;
    if (Date.now() > end) throw new Error(`the display kept changing for ${timeout} ms (${label})`);
    previous = current;
  }
}

// A point near the top of the view where only the sky is: a pointer move there asks the scene for a frame
// and nothing else. Below the band along the page's edge, where a resting pointer scrolls the view.
export const SKY_POINT = { x: 640, y: 60 };

// The still picture, and the picture after a pointer move over the sky has made the page draw again. A
// picture that changes with the pointer was stale.
// `still` is handed to stillScreen for the first picture; `sky` is SKY_POINT as the screen's scale places it.
export async function pictureBeforeAndAfterRedraw(folder, label, still = {}, sky = SKY_POINT) {
  const before = await stillScreen(folder, `${label}-before`, still);
  run("xdotool", ["mousemove", String(sky.x + 20), String(sky.y + 2)]);
  await sleep(200);
  run("xdotool", ["mousemove", String(sky.x), String(sky.y)]);
  const after = await stillScreen(folder, `${label}-after`);
  return { before, after, changed: differingShare(before, after) };
}
