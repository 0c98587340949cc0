// A virtual screen of its own, of the size a display scale is tried at, with the window manager that makes full
// screen work.
// The screen's helpers (screen.mjs, desktop.mjs) talk to process.env.DISPLAY, which points at it while it runs.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { waitFor } from "./webdriver.mjs";

export async function startScaledScreen(width, height) {
  const folder = mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? tmpdir(), "screen-"));
  const numberFile = join(folder, "display");
  // Xvfb picks a free display number itself and writes it to the descriptor.
  const server = spawn("sh", ["-c", `exec Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp -noreset 3>"${numberFile}"`], {
    stdio: "ignore",
  });
  const written = () => (existsSync(numberFile) ? readFileSync(numberFile, "utf8").trim() : "");
  const display = `:${await waitFor(written, { timeout: 10000, interval: 50, what: "the virtual screen" })}`;
  const manager = spawn("matchbox-window-manager", ["-use_titlebar", "no"], { env: { ...process.env, DISPLAY: display }, stdio: "ignore" });
  const shared = process.env.DISPLAY;
  process.env.DISPLAY = display;
  await waitFor(() => execFileSync("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], { encoding: "utf8" }).includes("window id"), {
    timeout: 10000,
    what: "the window manager",
  });
  return {
    display,
    async stop() {
      process.env.DISPLAY = shared;
      for (const child of [manager, server]) child.kill();
      await sleep(200);
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
