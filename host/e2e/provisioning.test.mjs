// Provisioning commands on the real executable, with stand-in tools.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "./support/app_home.mjs";
import { childPids, isAlive, viewableWindowsTitled } from "./support/desktop.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

const binary = process.env.TESSARY_APP;

test("closing the window while the package manager runs ends the host and the package manager", { timeout: 60000 }, async () => {
  // The probe of the package manager never finishes on its own.
  const home = appHome("close-while-installing", { standIns: { brew: "exec sleep 300" } });
  const driver = await startDriver(home.env);
  let appPid, brewPid;
  try {
    const session = await driver.newSession(binary);
    [appPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the interface page" });
    await session.execute(`window.__TESSARY_IPC__.postMessage({ cmd: "my_custom_command", callback: 1, error: 2 })`);
    brewPid = (await waitFor(() => home.standInCalls().find((call) => call.tool === "brew"), {
      what: "the package manager to start",
    })).pid;

    const [id] = await waitFor(() => viewableWindowsTitled("Tessary-App"), { what: "the window" });
    execFileSync("xdotool", ["windowfocus", id], { timeout: 5000 });
    const closed = Date.now();
    execFileSync("xdotool", ["key", "ctrl+w"], { timeout: 5000 });
    await waitFor(() => !isAlive(appPid) && !isAlive(brewPid), { timeout: 10000, interval: 50, what: "host and package manager to end" });
    const took = Date.now() - closed;
    assert.ok(took < 2000, `host and package manager ended ${took} ms after the window closed`);
  } finally {
    for (const pid of [appPid, brewPid]) if (pid && isAlive(pid)) process.kill(Number(pid), "SIGKILL");
    await driver.stop();
  }
});
