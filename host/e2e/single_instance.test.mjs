// One instance per session: a second launch hands its command line to the running one and ends; without a
// session bus the application runs alone and says why.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { copyFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startApp, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
const here = new URL(".", import.meta.url).pathname;

const activeWindow = () => {
  try {
    return execFileSync("xdotool", ["getactivewindow"], { encoding: "utf8", timeout: 5000 }).trim();
  } catch {
    return null; // no window is active
  }
};

// The settings line is the host's first of every start: once per process that got that far.
const starts = (log) => log.split("\n").filter((line) => line.startsWith("Host settings:")).length;

function run(args, options) {
  const started = Date.now();
  const child = spawn(binary, args, { ...options, stdio: "ignore" });
  return new Promise((resolve) => child.once("exit", (code) => resolve({ code, took: Date.now() - started })));
}

test("a second launch hands its files to the running instance, which comes to the front and opens them; nothing starts twice", { timeout: 120000 }, async (t) => {
  const home = appHome("single-instance");
  const app = await startApp(binary, home.env);
  const other = spawn("xmessage", ["-geometry", "400x200+0+0", "another application"], { env: home.env, stdio: "ignore" });
  try {
    await app.session.execute("window.__TESSARY_TEST__ = true");
    const windowsNamed = async (name) => {
      const windows = await app.session.execute(
        "return window.__TESSARY_TEST_PROBE__?.state().windows3d.workspaces[0].windows.map((w) => w.fileName ?? null) ?? null",
      );
      return windows?.includes(name) ? windows : null;
    };
    await waitFor(() => app.session.execute("return Boolean(window.__TESSARY_TEST_PROBE__)"), {
      timeout: 60000, interval: 250, what: "the workspace after the boot splash",
    });
    const [ours] = viewableWindowsTitled("Tessary-App");
    await waitFor(() => { const active = activeWindow(); return active !== null && active !== ours; }, {
      what: "the other application to take the front",
    });
    const logBefore = home.readLog();
    assert.equal(starts(logBefore), 1);

    // A path relative to the folder the second launch runs in.
    copyFileSync(join(here, "../icons/32x32.png"), join(home.root, "picture.png"));
    const second = await run(["picture.png"], { env: home.env, cwd: home.root });
    t.diagnostic(`the second launch ended after ${second.took} ms`);
    assert.equal(second.code, 0);

    await waitFor(() => activeWindow() === ours, { what: "the running window at the front" });
    await waitFor(() => windowsNamed("picture.png"), { timeout: 20000, what: "the handed file's window" });
    const log = home.readLog();
    assert.ok(log.startsWith(logBefore), "the log was emptied or rewritten by the second launch");
    assert.equal(starts(log), 1);
    assert.match(log, /^Launched again with files to open; bringing the window to the front$/m);
    assert.equal(log.match(/^Interface page loaded/gm).length, 1);
  } finally {
    other.kill();
    await app.driver.stop();
  }
});

test("without a session bus the application starts alone and says it could not check for another instance", { timeout: 60000 }, async () => {
  const home = appHome("no-bus");
  const child = spawn(binary, [], { env: { ...home.env, DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home.root, "no-bus")}` }, stdio: "ignore" });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  try {
    await waitFor(() => { try { return /^Could not check for another instance of the application \(.+\); running as the only one$/m.test(home.readLog()); } catch { return false; } }, {
      what: "the log line",
    });
    await waitFor(() => viewableWindowsTitled("Tessary-App"), { timeout: 30000, what: "the window" });
  } finally {
    child.kill("SIGTERM");
    await Promise.race([exited, sleep(5000).then(() => child.kill("SIGKILL"))]);
  }
});
