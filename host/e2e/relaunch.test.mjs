// The relaunch service: a new instance of the executable starts and the old process ends with status 0.
import { test } from "node:test";
import assert from "node:assert/strict";
import { appendFileSync } from "node:fs";

import { appHome } from "./support/app_home.mjs";
import { childPids, isRunning, processesOf } from "./support/desktop.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

const binary = process.env.TESSARY_APP;

test("relaunch starts the executable anew and ends the old process", { timeout: 60000 }, async () => {
  const home = appHome("relaunch");
  const driver = await startDriver(home.env);
  const marker = `HOME=${home.home}`;
  try {
    const session = await driver.newSession(binary);
    const [oldPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the first instance's page" });
    appendFileSync(home.logPath, "line before the relaunch\n");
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
