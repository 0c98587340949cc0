// Measuring helpers shared by the host benchmarks: process trees, CPU time, order statistics, runs taken
// in turns and bridge round trips.
import { readdirSync, readFileSync } from "node:fs";

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

export const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

/** The values sorted, with `digits` decimals, for a line that shows a figure's spread. */
export const sortedFigures = (values, digits) => [...values].sort((a, b) => a - b).map((v) => v.toFixed(digits)).join(" ");

/**
 * Runs `first` and `second` `runs` times each, taking turns at going first, so that neither always meets
 * the machine just after the other has ended. Returns the results of each, in run order.
 */
export async function inTurns(runs, first, second) {
  const firsts = [];
  const seconds = [];
  for (let run = 0; run < runs; run++) {
    if (run % 2 === 0) {
      firsts.push(await first(run));
      seconds.push(await second(run));
    } else {
      seconds.push(await second(run));
      firsts.push(await first(run));
    }
  }
  return [firsts, seconds];
}

function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  // The command name may hold spaces and parentheses; the fields after it are plain.
  return stat.slice(stat.lastIndexOf(")") + 2).split(" ");
}

/** `pid` and every process below it. */
export function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      parents.set(Number(entry), Number(statFields(entry)[1]));
    } catch {
      // the process ended meanwhile
    }
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) {
    for (const [child, parent] of parents) if (parent === tree[i]) tree.push(child);
  }
  return tree;
}

/** Clock ticks per second of /proc's CPU times (USER_HZ, 100 on Linux). */
const TICKS_PER_SECOND = 100;

/** CPU seconds (user + system) used so far by the given processes; ended ones count nothing. */
export function cpuSeconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = statFields(pid);
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended meanwhile
    }
  }
  return ticks / TICKS_PER_SECOND;
}

/** Times `count` sequential bridge calls of shell:app_version from inside the page, in milliseconds. */
export function timeRoundTrips(session, count) {
  return session.executeAsync(
    `const [count, done] = arguments;
     const call = () => new Promise((resolve, reject) => {
       const [ok, fail] = crypto.getRandomValues(new Uint32Array(2));
       const settle = (f) => (v) => { delete window["_" + ok]; delete window["_" + fail]; f(v); };
       window["_" + ok] = settle(resolve);
       window["_" + fail] = settle(reject);
       window.__TESSARY_IPC__.postMessage({ cmd: "shell:app_version", callback: ok, error: fail });
     });
     (async () => {
       const times = [];
       for (let i = 0; i < count; i++) {
         const start = performance.now();
         await call();
         times.push(performance.now() - start);
       }
       done(times);
     })();`,
    count,
  );
}
