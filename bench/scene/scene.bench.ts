// Prints figures; asserts nothing about speed. Run with bench/scene/run.sh.
import { it } from "vitest";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { openApp } from "../../ui/e2e/harness/app";
import { BENCH_PAGE_DIR } from "./vite.config";
import { quantile } from "./stats";
import { portalTargetBytes } from "../../ui/scene/portal/portalTarget";
import { PerspectiveCamera } from "three";
import { createAppStore, memoryStorage, setWindows } from "../../ui/store";
import { PeekPass } from "../../ui/scene/windows/peekPass";
import { planeObjectFor } from "../../ui/scene/windows/fixtures";
import { PEEK_INTERVAL_S } from "../../ui/scene/windows/effects/peeking";
import { benchWindows } from "./page/benchWindows";

const FRAMES = Number(process.env.BENCH_FRAMES ?? 40);
const WARMUP_FRAMES = 5;
/**
 * Peek passes run before the timed ones: five minutes of an open page at two a second. The page runs the
 * pass for as long as it is open, so the figure is for a warmed-up script engine; the first passes are
 * shown beside it.
 */
const PEEK_WARMUP_PASSES = 600;
const DIST = fileURLToPath(new URL("../../dist/", import.meta.url));

/** Intervals between `n + 1` consecutive animation frames, taken in the page. */
const frameIntervals = (page: Page, n: number) =>
  page.evaluate(
    (count) =>
      new Promise<number[]>((resolve) => {
        const stamps: number[] = [];
        const tick = (t: number) => {
          stamps.push(t);
          if (stamps.length > count) resolve(stamps.slice(1).map((s, i) => s - stamps[i]));
          else requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }),
    n,
  );

/**
 * Keeps the camera moving while frames are measured: pinch steps in and out and pans, alternating,
 * so that the planes' forward checks and the glide run as they do while the user navigates.
 */
const keepNavigating = (page: Page) =>
  page.evaluate(() => {
    let n = 0;
    setInterval(() => {
      const sign = n++ % 2 === 0 ? -1 : 1;
      window.dispatchEvent(new WheelEvent("wheel", { deltaY: 20 * sign, ctrlKey: true, cancelable: true }));
      window.dispatchEvent(new WheelEvent("wheel", { deltaX: 50 * sign }));
    }, 150);
  });

async function measure(path: string, withSteps: boolean, navigating: boolean) {
  const app = await openApp({ root: BENCH_PAGE_DIR, path, isolated: true });
  try {
    const { page } = app;
    await page.waitForFunction(() => document.querySelector("canvas") !== null, null, { timeout: 60_000 });
    if (withSteps) await page.waitForFunction(() => window.__TESSARY_TEST_PROBE__ !== undefined, null, { timeout: 60_000 });
    if (navigating) await keepNavigating(page);
    await frameIntervals(page, WARMUP_FRAMES);
    const before = withSteps ? await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frameStepTimes().length) : 0;
    const frames = await frameIntervals(page, FRAMES);
    const steps = withSteps ? (await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frameStepTimes())).slice(before) : [];
    return { frames, steps };
  } finally {
    await app.close();
  }
}

/**
 * Frames the scene draws over `ms` once it has settled (no frame for 2 s), with nobody touching it, and the share of
 * that time the page's main thread was busy (the renderer's task time).
 */
async function idle(path: string, ms: number) {
  const app = await openApp({ root: BENCH_PAGE_DIR, path, isolated: true });
  try {
    const { page } = app;
    await page.waitForFunction(() => window.__TESSARY_TEST_PROBE__ !== undefined, null, { timeout: 60_000 });
    // Settled: no frame for 2 s (with 64 windows the start's placements, fade and checks outlast 3 s).
    const framesNow = () => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
    for (let last = -1, quietMs = 0, waitedMs = 0; quietMs < 2000 && waitedMs < 60_000; waitedMs += 250) {
      await page.waitForTimeout(250);
      const now = await framesNow();
      quietMs = now === last ? quietMs + 250 : 0;
      last = now;
    }
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const taskSeconds = async () =>
      (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")?.value ?? NaN;
    const before = await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
    const busyBefore = await taskSeconds();
    await page.waitForTimeout(ms);
    const busy = (await taskSeconds()) - busyBefore;
    const frames = (await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames())) - before;
    return { frames, busyShare: busy / (ms / 1000) };
  } finally {
    await app.close();
  }
}

/**
 * Frames the scene draws after one input of `kind` into a settled scene, and when it drew the last
 * of them: taken as over once no frame has come for 2 s. Also the page-level listeners the page
 * keeps, which should not grow with the windows.
 */
async function afterInput(path: string, kind: "pinch" | "pan") {
  const app = await openApp({ root: BENCH_PAGE_DIR, path, isolated: true });
  try {
    const { page } = app;
    await page.waitForFunction(() => window.__TESSARY_TEST_PROBE__ !== undefined, null, { timeout: 60_000 });
    await page.waitForTimeout(3000);
    const listeners = await page.evaluate(() => window.__BENCH_PAGE_LISTENERS__!());
    const after = await page.evaluate(
      (pinch) =>
        new Promise<{ frames: number; lastMs: number }>((resolve) => {
          const probe = window.__TESSARY_TEST_PROBE__!;
          const before = probe.frames();
          let seen = before;
          const start = performance.now();
          let last = start;
          // A pinch step forward, as a touchpad sends it; a pan down by one wheel notch.
          window.dispatchEvent(new WheelEvent("wheel", pinch ? { deltaY: -10, ctrlKey: true, cancelable: true } : { deltaY: 100 }));
          const poll = setInterval(() => {
            const frames = probe.frames();
            if (frames !== seen) [seen, last] = [frames, performance.now()];
            if (performance.now() - last < 2000) return;
            clearInterval(poll);
            resolve({ frames: seen - before, lastMs: last - start });
          }, 5);
        }),
      kind === "pinch",
    );
    return { ...after, listeners };
  } finally {
    await app.close();
  }
}

/**
 * Milliseconds of one peek pass over `count` windows as the windows root holds them, run outside
 * the browser: the pass is plain three.js math, so the page adds nothing to it but noise. The
 * first passes run cold (the script engine has not compiled them yet, the store's first writes
 * allocate); they are timed apart from the warm ones.
 */
function peekPassTimes(count: number, passes: number, warmup: number): { cold: number[]; warm: number[] } {
  const store = createAppStore(memoryStorage());
  const windows = benchWindows(count);
  store.dispatch(setWindows(windows));
  const planes = windows.map(planeObjectFor);
  const camera = new PerspectiveCamera(70, 1280 / 800, 0.1, 1000);
  camera.position.set(0, 2, 5);
  camera.updateMatrixWorld();
  let now = 0;
  const pass = new PeekPass(store, () => {}, () => now);
  const times: number[] = [];
  // Each call lies half a second after the last, so every call runs a full check.
  for (let i = 1; i <= warmup + passes; i++) {
    now = i * PEEK_INTERVAL_S;
    const start = performance.now();
    pass.frame(camera, { width: 1280, height: 800 }, planes);
    times.push(performance.now() - start);
  }
  pass.dispose();
  return { cold: times.slice(0, warmup), warm: times.slice(warmup) };
}

/** GPU figures once a workspace with `portals` portals (one of them the initial one) has settled. */
async function portalMemory(portals: number) {
  const app = await openApp({ root: BENCH_PAGE_DIR, path: `?windows=${3 + portals}&portals=${portals - 1}`, isolated: true });
  try {
    const { page } = app;
    await page.waitForFunction(() => window.__TESSARY_TEST_PROBE__ !== undefined, null, { timeout: 60_000 });
    await page.waitForTimeout(3000);
    return await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.gpu());
  } finally {
    await app.close();
  }
}

/**
 * Milliseconds from a click on the Overview button until the overview's tree is on the page and until
 * the frame after, for the first opening (its chunk fetched) and a second one; and the scene's frames
 * over 5 s while it stays open once the page has settled.
 */
async function overviewFigures(workspaces: number, windows: number) {
  const app = await openApp({ root: BENCH_PAGE_DIR, path: `?overview=${workspaces}&windows=${windows}`, isolated: true });
  try {
    const { page } = app;
    await page.waitForFunction(() => window.__TESSARY_TEST_PROBE__ !== undefined, null, { timeout: 60_000 });
    await page.waitForTimeout(3000);
    const open = () =>
      page.evaluate(
        () =>
          new Promise<{ tree: number; frame: number }>((resolve) => {
            const start = performance.now();
            const drawn = () => {
              const tree = performance.now() - start;
              requestAnimationFrame(() => setTimeout(() => resolve({ tree, frame: performance.now() - start }), 0));
            };
            new MutationObserver((_changes, observer) => {
              if (!document.querySelector('dialog[open] [role="tree"]')) return;
              observer.disconnect();
              drawn();
            }).observe(document.body, { childList: true, subtree: true });
            // The page's one button.
            document.querySelector<HTMLButtonElement>("button[aria-pressed]")!.click();
          }),
      );
    const first = await open();
    await page.keyboard.press("Escape");
    await page.waitForTimeout(2000);
    const again = await open();
    await page.waitForTimeout(2000);
    const before = await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
    await page.waitForTimeout(5000);
    const idleFrames = (await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames())) - before;
    const items = await page.evaluate(() => document.querySelectorAll('[role="treeitem"]').length);
    return { first, again, idleFrames, items };
  } finally {
    await app.close();
  }
}

function files(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const ms = (v: number, digits = 2) => `${v.toFixed(digits)} ms`;
const kb = (v: number) => `${(v / 1024).toFixed(1)} KiB`;
const mib = (v: number) => `${(v / 1024 / 1024).toFixed(1)} MiB`;

it("scene figures", async () => {
  // Timed before any browser runs beside it: the pass is plain arithmetic, and their processes are noise.
  const peek = peekPassTimes(64, 200, PEEK_WARMUP_PASSES);
  const lines: string[] = [`Scene benchmark (headless Chromium, software WebGL), ${FRAMES} frames each`];
  const empty = await measure("?empty", false, false);
  lines.push(`empty canvas: median frame ${ms(quantile(empty.frames, 0.5))}`);
  lines.push("idle (nobody touching the page), over 10 s once settled (no frame for 2 s):");
  for (const count of [4, 16, 64]) {
    const r = await idle(`?windows=${count}`, 10_000);
    lines.push(`  ${String(count).padStart(2)} windows: ${r.frames} frames drawn; page main thread busy ${(r.busyShare * 100).toFixed(2)} %`);
  }
  lines.push("back to idle after one input into a settled scene (no frame for 2 s), and the page's own listeners:");
  for (const count of [4, 64]) {
    const pinch = await afterInput(`?windows=${count}`, "pinch");
    const pan = await afterInput(`?windows=${count}`, "pan");
    lines.push(
      `  ${String(count).padStart(2)} windows: pinch step ${pinch.frames} frames, the last ${ms(pinch.lastMs, 0)} after the input; ` +
        `wheel pan ${pan.frames} frames, the last ${ms(pan.lastMs, 0)}; ${pinch.listeners} page-level listeners`,
    );
  }
  lines.push(
    `peek pass over 64 windows (three.js in Node), 200 passes after ${PEEK_WARMUP_PASSES} warm-up ones: median ${ms(quantile(peek.warm, 0.5), 3)}, ` +
      `p95 ${ms(quantile(peek.warm, 0.95), 3)}; the first 20 median ${ms(quantile(peek.cold.slice(0, 20), 0.5), 3)}, worst ${ms(Math.max(...peek.cold.slice(0, 20)), 3)}`,
  );
  lines.push("camera moving (pinch steps and pans every 150 ms):");
  for (const count of [4, 16, 64]) {
    const r = await measure(`?windows=${count}`, true, true);
    lines.push(
      `  ${String(count).padStart(2)} windows: per-frame steps median ${ms(quantile(r.steps, 0.5), 3)}, p95 ${ms(quantile(r.steps, 0.95), 3)}` +
        ` (${r.steps.length} frames); median frame ${ms(quantile(r.frames, 0.5))}`,
    );
  }
  lines.push("GPU memory of portals (1280 x 800 page; renderer counts of live textures and geometries):");
  for (const count of [1, 8, 32]) {
    const g = await portalMemory(count);
    lines.push(
      `  ${String(count).padStart(2)} portals (${g.onScreen} on screen): portal image ${mib(g.targetBytes)}; ${g.textures} textures, ${g.geometries} geometries`,
    );
  }
  lines.push(`  (one image shared by all portals; at 1920 x 1080 it holds ${mib(portalTargetBytes(1920, 1080))} whatever their number)`);
  let raw = 0;
  let compressed = 0;
  for (const file of files(DIST)) {
    const body = readFileSync(file);
    raw += body.length;
    compressed += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const scripts = files(DIST).filter((f) => f.endsWith(".js"));
  const js = scripts.reduce((n, f) => n + statSync(f).size, 0);
  const jsBr = scripts.reduce((n, f) => n + brotliCompressSync(readFileSync(f)).length, 0);
  lines.push(`built interface (dist/): ${kb(raw)} raw, ${kb(compressed)} Brotli; scripts ${kb(js)} raw, ${kb(jsBr)} Brotli`);
  console.log(lines.join("\n"));
});

it("overview figures", async () => {
  const overview = await overviewFigures(8, 16);
  console.log(
    `overview of 8 workspaces x 16 windows (${overview.items} items): tree on the page ${ms(overview.first.tree, 0)} and first frame ` +
      `${ms(overview.first.frame, 0)} after the click (its chunk fetched); opened again ${ms(overview.again.tree, 0)} and ` +
      `${ms(overview.again.frame, 0)}; open and idle, ${overview.idleFrames} scene frames in 5 s`,
  );
});
