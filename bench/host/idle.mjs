// Idle cost of the workspace on the real binary (prints figures, asserts nothing): process-tree CPU
// with the workspace on screen and nobody touching it, beside a bare WebKit2GTK window showing a
// static page; CPU after a real wheel pan and a pinch until the scene is idle again; bridge round
// trips while idle. Run through run.sh (a virtual display with xdotool).
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { startDriver, waitFor } from "../../host/e2e/support/webdriver.mjs";
import { cpuSeconds, descendants, median, percentile, timeRoundTrips } from "./measure.mjs";

const env = process.env;
const work = env.TESSARY_BENCH_WORK;
const IDLE_WINDOW_S = 10;
/** After the workspace appears: its 2 s fade-in and the start's delayed placements. */
const SETTLE_MS = 4000;
const SAMPLE_MS = 500;
const AFTER_INPUT_S = 15;
/** A half-second sample at or below this share of a core counts as idle (one clock tick is 2 %). */
const IDLE_PERCENT = 2;
/** How soon the workspace is to be idle again, in seconds. */
const PAN_GOAL_S = 0.5;
const PINCH_GOAL_S = 1.0;

/** Share of one core used by `pids()` (taken afresh at each end) over `ms`. */
async function cpuPercent(pids, ms) {
  const before = cpuSeconds(pids());
  await sleep(ms);
  return (100 * (cpuSeconds(pids()) - before)) / (ms / 1000);
}

const commandName = (pid) => {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "?";
  }
};

/** Like cpuPercent, and also which processes used it. */
async function cpuByProcess(pids, ms) {
  const tree = pids();
  const before = tree.map((pid) => cpuSeconds([pid]));
  await sleep(ms);
  const shares = tree.map((pid, i) => ({ name: commandName(pid), percent: (100 * (cpuSeconds([pid]) - before[i])) / (ms / 1000) }));
  return { total: shares.reduce((sum, s) => sum + s.percent, 0), shares: shares.filter((s) => s.percent > 0) };
}

/**
 * Counts the animation frames the page asks for over `ms` (the scene asks for one per frame it
 * draws), and when it asked for the last one, in milliseconds from the start.
 */
const FRAME_COUNT = `
  const [ms, done] = arguments;
  const start = performance.now();
  let frames = 0;
  let last = 0;
  const original = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => { frames++; last = performance.now() - start; return original.call(window, callback); };
  setTimeout(() => { window.requestAnimationFrame = original; done({ frames, last }); }, ms);
`;

async function bareStaticWindow() {
  const root = join(work, "static-page");
  mkdirSync(root, { recursive: true });
  writeFileSync(join(root, "index.html"), "<!doctype html><title>static</title><p>A static page.</p>");
  const child = spawn(env.TESSARY_BARE, [root], { env: { ...env, HOME: join(work, "home") }, stdio: ["ignore", "pipe", "ignore"] });
  let out = "";
  child.stdout.on("data", (chunk) => (out += chunk));
  try {
    await waitFor(() => out.includes("loaded"), { timeout: 60000, what: "the bare window" });
    await sleep(SETTLE_MS);
    return await cpuPercent(() => descendants(child.pid), IDLE_WINDOW_S * 1000);
  } finally {
    const exited = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGTERM");
    await exited;
  }
}

const xdotool = (...args) => execFileSync("xdotool", args);

/**
 * CPU per half second after `input`, how long until every later sample is idle, and the frames
 * the scene drew meanwhile (effects counted in frames last longer where frames are slow).
 */
async function afterInput(session, pids, input) {
  const counted = session.executeAsync(FRAME_COUNT, AFTER_INPUT_S * 1000);
  await sleep(100);
  input();
  const samples = [];
  for (let t = 0; t < AFTER_INPUT_S * 1000; t += SAMPLE_MS) samples.push(await cpuPercent(pids, SAMPLE_MS));
  let busyUntil = 0;
  samples.forEach((p, i) => {
    if (p > IDLE_PERCENT) busyUntil = (i + 1) * SAMPLE_MS;
  });
  const { frames, last } = await counted;
  // The counter started 100 ms before the input.
  return { samples, busyUntil, frames, lastFrame: Math.max(0, last - 100) };
}

const pct = (v) => `${v.toFixed(1)} %`;
const series = (samples) => samples.map((p) => p.toFixed(0)).join(" ");

const users = join(work, "users-idle");
mkdirSync(join(users, "bench", "Desktop"), { recursive: true });
const driver = await startDriver({ ...env, USER: "bench", TESSARY_USERS_DIR: users, HOME: join(work, "home") });
try {
  const session = await driver.newSession(env.TESSARY_APP);
  // The workspace (and its canvas) appears once the start-up screen is over.
  await waitFor(async () => session.execute("return document.querySelector('canvas') !== null"), {
    timeout: 90000,
    interval: 250,
    what: "the workspace",
  });
  await sleep(SETTLE_MS);
  // The driver process itself is not the application.
  const app = () => descendants(driver.pid).filter((pid) => pid !== driver.pid);
  const idle = await cpuByProcess(app, IDLE_WINDOW_S * 1000);
  const { frames } = await session.executeAsync(FRAME_COUNT, 5000);
  const bare = await bareStaticWindow();
  console.log(
    `Idle, ${IDLE_WINDOW_S} s with the workspace on screen: tessary-app tree ${pct(idle.total)} of one core ` +
      `(${idle.shares.map((s) => `${s.name} ${pct(s.percent)}`).join(", ")}); ` +
      `bare WebKit2GTK window with a static page ${pct(bare)}; animation frames asked for in 5 s: ${frames}`,
  );

  const times = await timeRoundTrips(session, 1000);
  console.log(
    `Bridge round trip while idle (1000 sequential calls): median ${median(times).toFixed(3)} ms, p99 ${percentile(times, 99).toFixed(3)} ms`,
  );

  xdotool("mousemove", "640", "400");
  await sleep(1000);
  const pan = await afterInput(session, app, () => xdotool("click", "5"));
  console.log(
    `After a wheel pan: ${pan.frames} frames drawn, the last ${(pan.lastFrame / 1000).toFixed(2)} s after the input; ` +
      `every later half second at most ${IDLE_PERCENT} % from ${pan.busyUntil / 1000} s (goal ≤ ${PAN_GOAL_S} s) ` +
      `(% of a core per ${SAMPLE_MS} ms: ${series(pan.samples)})`,
  );
  const pinch = await afterInput(session, app, () => xdotool("keydown", "ctrl", "click", "4", "keyup", "ctrl"));
  console.log(
    `After a pinch step (glide): ${pinch.frames} frames drawn, the last ${(pinch.lastFrame / 1000).toFixed(2)} s after the input; ` +
      `every later half second at most ${IDLE_PERCENT} % from ${pinch.busyUntil / 1000} s (goal ≤ ${PINCH_GOAL_S} s) ` +
      `(% per ${SAMPLE_MS} ms: ${series(pinch.samples)})`,
  );
  // The session may already have ended with its only window.
  await session.delete().catch(() => {});
} finally {
  await driver.stop();
}
