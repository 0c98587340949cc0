// Provisioning commands on the real executable, with stand-in tools.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { appHome } from "./support/app_home.mjs";
import { childPids, isAlive } from "./support/desktop.mjs";
import { invoke } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

const binary = process.env.TESSARY_APP;

test("closing the window while the package manager runs ends the host and the package manager", { timeout: 60000 }, async (t) => {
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

    // Closed the way WebDriver closes a window: the view asks to close, which closes the window and the host.
    const closed = Date.now();
    await session.command("DELETE", "/window").catch(() => {}); // the session may end with its only window
    // The goal is two seconds; the bound here is looser because the CPU may be shared with other work.
    await waitFor(() => !isAlive(appPid) && !isAlive(brewPid), { timeout: 5000, interval: 50, what: "host and package manager to end" });
    t.diagnostic(`host and package manager ended ${Date.now() - closed} ms after the window closed`);
  } finally {
    for (const pid of [appPid, brewPid]) if (pid && isAlive(pid)) process.kill(Number(pid), "SIGKILL");
    await driver.stop();
  }
});

test("a settings file nested 100,000 deep and a call nested 10,000 deep are refused, and the application keeps running", { timeout: 60000 }, async () => {
  const home = appHome("deep-settings");
  const configFolder = join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev");
  mkdirSync(configFolder, { recursive: true });
  const settingsPath = join(configFolder, "settings.json");
  const deep = `{"notes": ${"[".repeat(100000)}${"]".repeat(100000)}}`;
  writeFileSync(settingsPath, deep);
  const driver = await startDriver(home.env);
  try {
    const session = await driver.newSession(binary);
    const [appPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the interface page" });
    assert.match(home.readLog(), /settings\.json is nested deeper than 256 levels; ignored\n/);

    // The made-up secret goes to the keyring: the file is left as it is, and the document server starts.
    assert.deepEqual(await invoke(session, "run_onlyoffice_docker"), { value: "" });
    assert.equal(readFileSync(settingsPath, "utf8"), deep);

    await session.execute(`window.__TESSARY_IPC__.postMessage(JSON.parse('{"cmd":"fetch_latest","callback":1,"error":2,"notes":' + "[".repeat(10000) + "]".repeat(10000) + "}"));`);
    await waitFor(() => home.readLog().includes("Refused a command call nested deeper than 256 levels"), { what: "the refusal" });
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    assert.ok(isAlive(appPid));
  } finally {
    await driver.stop();
  }
});
