// The relaunch service: a new instance of the executable starts and the old process ends with status 0.
import { test } from "node:test";
import assert from "node:assert/strict";
import { appendFileSync, readFileSync } from "node:fs";

import { appHome } from "./support/app_home.mjs";
import { childPids, isRunning, processesOf } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

const environmentOf = (pid) => readFileSync(`/proc/${pid}/environ`, "utf8").split("\0");

test("relaunch starts the executable anew and ends the old process; secrets stay out of the web engine", { timeout: 60000 }, async () => {
  const home = appHome("relaunch");
  const secret = "TESSARY_RELEASE_ACCESS_TOKEN=0123456789abcdef0123456789abcdef01234567";
  const driver = await startDriver({ ...home.env, TESSARY_RELEASE_ACCESS_TOKEN: secret.split("=")[1] });
  const marker = `HOME=${home.home}`;
  try {
    const session = await driver.newSession(binary);
    const [oldPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the first instance's page" });
    appendFileSync(home.logPath, "line before the relaunch\n");
    // The web engine's processes, which render foreign pages, never see the secret.
    const engine = childPids(oldPid);
    assert.ok(engine.length > 0);
    for (const pid of engine) assert.ok(!environmentOf(pid).includes(secret), `process ${pid} holds the secret`);
    // The call never answers: the process ends while handling it, and WebDriver may lose the page mid-script.
    await session
      .execute(`window.__TESSARY_IPC__.postMessage({ cmd: "shell:relaunch", callback: 1, error: 2 })`)
      .catch(() => {});
    await waitFor(() => !isRunning(oldPid), { what: "the old process to end" });
    const [newPid] = await waitFor(() => {
      const running = processesOf(binary, marker);
      return running.length > 0 && running;
    }, { what: "the new instance" });
    assert.notEqual(newPid, String(oldPid));
    // The new instance is handed the secret the old one was given, in its environment.
    assert.ok(environmentOf(newPid).includes(secret));
    // The new instance empties the shared log at its start and loads the interface again.
    await waitFor(() => {
      const log = home.readLog();
      return !log.includes("line before the relaunch") && log.includes("Interface page loaded");
    }, { what: "the new instance's page" });
    process.kill(Number(newPid), "SIGTERM");
    await waitFor(() => !isRunning(newPid), { what: "the new instance to end" });
  } finally {
    for (const pid of processesOf(binary, marker)) process.kill(Number(pid), "SIGKILL");
    await driver.stop();
  }
});
