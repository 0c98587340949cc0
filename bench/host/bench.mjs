// Measures the host beside a bare WebKit2GTK window and prints the figures. Run through run.sh.
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { invoke } from "../../host/e2e/support/page.mjs";
import { startDriver, waitFor } from "../../host/e2e/support/webdriver.mjs";
import { descendants, inTurns, median, percentile, sortedFigures, timeRoundTrips } from "./measure.mjs";

const env = process.env;
const work = env.TESSARY_BENCH_WORK;
const runs = Number(env.TESSARY_BENCH_RUNS);
const SETTLE_MS = 2000;
const RSS_OVER_BARE_GOAL_MIB = 10;
const STRIPPED_GOAL_MIB = 1.5;

const mib = (kib) => (kib / 1024).toFixed(1);

// Resident and proportional set sizes in KiB; the proportional one shares common pages fairly.
function memory(pid) {
  const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, "m").exec(text)?.[1] ?? 0);
  const read = (p) => {
    try {
      return { rss: field(readFileSync(`/proc/${p}/status`, "utf8"), "VmRSS"), pss: field(readFileSync(`/proc/${p}/smaps_rollup`, "utf8"), "Pss") };
    } catch {
      return { rss: 0, pss: 0 };
    }
  };
  const own = read(pid);
  const tree = descendants(pid).map(read).reduce((a, b) => ({ rss: a.rss + b.rss, pss: a.pss + b.pss }));
  return { ownRss: own.rss, treeRss: tree.rss, treePss: tree.pss, processes: descendants(pid).length };
}

async function stop(child) {
  if (child.exitCode !== null) return;
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await exited;
}

// Starts a program, waits until loaded() says its first page load finished, then measures memory.
async function measureStart(command, args, childEnv, loaded) {
  const started = performance.now();
  const child = spawn(command, args, { env: childEnv, stdio: ["ignore", "pipe", "ignore"] });
  let stdout = "";
  child.stdout.on("data", (chunk) => (stdout += chunk));
  await waitFor(() => loaded(stdout), { timeout: 60000, interval: 5, what: `${command} to load its page` });
  const startup = performance.now() - started;
  await sleep(SETTLE_MS);
  const figures = { startup, ...memory(child.pid) };
  await stop(child);
  await sleep(300);
  return figures;
}

function hostRun(index) {
  const home = join(work, `home-${index}`);
  mkdirSync(join(home, "Desktop"), { recursive: true });
  const logPath = join(home, "Desktop", "log.txt");
  return measureStart(env.TESSARY_APP, [], { ...env, USER: "bench", HOME: home, XDG_CONFIG_HOME: join(home, ".config") }, () =>
    existsSync(logPath) && readFileSync(logPath, "utf8").includes("Interface page loaded"),
  );
}

// A home of its own per run, like the host's: both start as on a first start, with no caches of earlier runs.
function bareRun(index) {
  const home = join(work, `bare-home-${index}`);
  mkdirSync(home, { recursive: true });
  return measureStart(env.TESSARY_BARE, [env.TESSARY_DIST], { ...env, HOME: home, XDG_CONFIG_HOME: join(home, ".config") }, (out) => out.includes("loaded"));
}

function summarize(label, results) {
  const pick = (key) => median(results.map((r) => r[key]));
  console.log(
    `${label.padEnd(22)} start to first load ${pick("startup").toFixed(0).padStart(5)} ms | ` +
      `host RSS ${mib(pick("ownRss")).padStart(6)} MiB | tree RSS ${mib(pick("treeRss")).padStart(6)} MiB | ` +
      `tree PSS ${mib(pick("treePss")).padStart(6)} MiB | ${pick("processes")} processes`,
  );
}

async function bridgeRoundTrips(count) {
  const driver = await startDriver({ ...env, USER: "bench", HOME: join(work, "home-0"), XDG_CONFIG_HOME: join(work, "home-0", ".config") });
  try {
    const session = await driver.newSession(env.TESSARY_APP);
    await waitFor(async () => (await session.execute("return document.readyState")) === "complete", { what: "the page" });
    await invoke(session, "shell:app_version"); // warm-up
    const times = await timeRoundTrips(session, count);
    // The session may already have ended with its only window.
    await session.delete().catch(() => {});
    return times;
  } finally {
    await driver.stop();
  }
}

console.log(`Stripped executable: ${(statSync(env.TESSARY_STRIPPED).size / 1024 / 1024).toFixed(2)} MiB (goal ≤ ${STRIPPED_GOAL_MIB} MiB)`);
const [host, bare] = await inTurns(runs, hostRun, bareRun);
console.log(`Medians of ${runs} runs, memory ${SETTLE_MS} ms after the first load finished:`);
summarize("tessary-app", host);
summarize("bare WebKit2GTK window", bare);
const overBare = (median(host.map((r) => r.ownRss)) - median(bare.map((r) => r.ownRss))) / 1024;
console.log(`host RSS over the bare window's: ${overBare.toFixed(1)} MiB (goal ≤ ${RSS_OVER_BARE_GOAL_MIB} MiB)`);
// For start.mjs, which measures on from the load to the workspace's first frame.
writeFileSync(join(work, "start-to-load-ms"), String(median(host.map((r) => r.startup))));
console.log(`start to first load: tessary-app ${(median(host.map((r) => r.startup)) / median(bare.map((r) => r.startup))).toFixed(2)}× the bare window`);
// Single starts vary by a tenth or more on a shared machine; the medians need many runs.
const spread = (results) => sortedFigures(results.map((r) => r.startup), 0);
console.log(`start to first load per run, sorted (ms): tessary-app ${spread(host)}; bare window ${spread(bare)}`);
const times = await bridgeRoundTrips(1000);
console.log(
  `Bridge round trip (shell:app_version, 1000 sequential calls): median ${median(times).toFixed(3)} ms, ` +
    `p99 ${percentile(times, 99).toFixed(3)} ms, mean ${(times.reduce((a, b) => a + b, 0) / times.length).toFixed(3)} ms ` +
    `(the page's clock ticks in whole milliseconds)`,
);
