// The boot splash's cost and how soon the workspace follows it (prints figures beside their goals, asserts
// nothing). Run through run.sh, after bench.mjs, which leaves its median start to first page load in the work folder.
//  - The splash alone: the built page in a bare WebKit2GTK window with the workspace's code left out, so the
//    splash stays up (to its longest); process-tree CPU while it shows, from a second after the load.
//  - The real binary: from the page's load to the workspace shown (the splash gone, the scene's first frame
//    drawn), and the process tree's CPU meanwhile.
import { cpSync, existsSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { spawn } from "node:child_process";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { startDriver, waitFor } from "../../host/e2e/support/webdriver.mjs";
import { cpuSeconds, descendants, median, sortedFigures } from "./measure.mjs";

const env = process.env;
const work = env.TESSARY_BENCH_WORK;
const runs = Number(env.TESSARY_BENCH_RUNS);
const startToLoadFile = join(work, "start-to-load-ms");
const startToLoadMs = existsSync(startToLoadFile) ? Number(readFileSync(startToLoadFile, "utf8")) : 0;
const SPLASH_GOAL_PERCENT = 10;
const FIRST_FRAME_GOAL = 1.5;
const SPLASH_WINDOW_MS = 8000;

async function splashAlone(index) {
  const root = join(work, `splash-page-${index}`);
  cpSync(env.TESSARY_DIST, root, { recursive: true });
  for (const file of readdirSync(join(root, "assets"))) if (file.startsWith("RootLayout.")) rmSync(join(root, "assets", file));
  const child = spawn(env.TESSARY_BARE, [root], { env: { ...env, HOME: join(work, `splash-home-${index}`) }, stdio: ["ignore", "pipe", "ignore"] });
  let out = "";
  child.stdout.on("data", (chunk) => (out += chunk));
  try {
    await waitFor(() => out.includes("loaded"), { timeout: 60000, what: "the splash page" });
    await sleep(1000);
    const before = cpuSeconds(descendants(child.pid));
    await sleep(SPLASH_WINDOW_MS);
    return (100 * (cpuSeconds(descendants(child.pid)) - before)) / (SPLASH_WINDOW_MS / 1000);
  } finally {
    const exited = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGTERM");
    await exited;
  }
}

// From the page's load to the workspace shown, on the page's clock, and the tree's CPU over that time.
async function workspaceRun(index) {
  const driver = await startDriver({ ...env, USER: "bench", HOME: join(work, `start-home-${index}`), XDG_CONFIG_HOME: join(work, `start-home-${index}`, ".config") });
  try {
    const session = await driver.newSession(env.TESSARY_APP);
    const app = () => descendants(driver.pid).filter((pid) => pid !== driver.pid);
    // The scene publishes its frame count when asked for before it mounts.
    await session.execute("window.__TESSARY_TEST__ = true");
    await waitFor(async () => (await session.execute("return document.readyState")) === "complete", { interval: 20, what: "the page" });
    const cpuAtLoad = cpuSeconds(app());
    const shownAt = await waitFor(
      () =>
        session.execute(
          `return window.__TESSARY_TEST_PROBE__?.frames() > 0 && !document.querySelector("[data-boot-splash]") ? performance.now() : null`,
        ),
      { timeout: 60000, interval: 20, what: "the workspace" },
    );
    const cpu = cpuSeconds(app()) - cpuAtLoad;
    const loadEnd = await session.execute(`return performance.getEntriesByType("navigation")[0].loadEventEnd`);
    await session.delete().catch(() => {});
    const ms = shownAt - loadEnd;
    return { ms, percent: (100 * cpu) / Math.max(ms / 1000, 0.01) };
  } finally {
    await driver.stop();
  }
}

const splash = [];
const shown = [];
for (let run = 0; run < runs; run++) {
  splash.push(await splashAlone(run));
  shown.push(await workspaceRun(run));
}
const pct = (v) => `${v.toFixed(1)} %`;
console.log(
  `Boot splash alone, ${SPLASH_WINDOW_MS / 1000} s from a second after the load: median ${pct(median(splash))} of one core ` +
    `(goal ≤ ${SPLASH_GOAL_PERCENT} %; per run, sorted: ${sortedFigures(splash, 1)})`,
);
const loadToShown = median(shown.map((r) => r.ms));
console.log(
  `Page load to the workspace shown (splash gone, scene drawn): median ${loadToShown.toFixed(0)} ms ` +
    `(per run, sorted: ${sortedFigures(shown.map((r) => r.ms), 0)}), the tree meanwhile ${pct(median(shown.map((r) => r.percent)))} of one core`,
);
if (startToLoadMs > 0) {
  const ratio = (startToLoadMs + loadToShown) / startToLoadMs;
  console.log(
    `Start to the workspace's first frame: ${(startToLoadMs + loadToShown).toFixed(0)} ms = ${ratio.toFixed(2)}× start to first load ` +
      `(${startToLoadMs.toFixed(0)} ms; goal ≤ ${FIRST_FRAME_GOAL}×)`,
  );
}
