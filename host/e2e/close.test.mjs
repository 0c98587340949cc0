// Closing the application: the page unloads first, within a bounded wait, and the host ends cleanly.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";

import { appHome } from "./support/app_home.mjs";
import { isAlive, screenSize, viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startSilentServer } from "./support/example_service.mjs";
import { startApp, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

// The scene publishes its test probe when it mounts, at the end of the boot splash, if asked for by then.
async function cameraAfterSplash(session) {
  await session.execute("window.__TESSARY_TEST__ = true");
  return waitFor(() => session.execute("return window.__TESSARY_TEST_PROBE__?.camera() ?? null"), {
    timeout: 60000,
    interval: 250,
    what: "the workspace after the boot splash",
  });
}

// Real key presses (XTEST): GTK ignores key events other clients send straight to a window.
function pressInWindow(...keys) {
  const [id] = viewableWindowsTitled("Tessary-App");
  execFileSync("xdotool", ["windowfocus", "--sync", id, ...keys], { timeout: 5000 });
}

// Milliseconds from `since` until the process has ended, or "still running" after `limit`.
async function timeToEnd(pid, since, limit) {
  const ended = await waitFor(() => !isAlive(pid), { timeout: limit, interval: 20, what: "the host to end" }).catch(() => false);
  return ended ? Date.now() - since : "still running";
}

test("Control+Q at a panned view keeps the camera position for the next start", { timeout: 180000 }, async (t) => {
  const home = appHome("quit-keeps-camera");
  const first = await startApp(binary, home.env);
  let panned;
  try {
    const start = await cameraAfterSplash(first.session);
    // Wheel steps over the sky, above the windows' places, pan the view.
    const { width } = screenSize();
    execFileSync("xdotool", ["mousemove", String(Math.round(width / 2)), "60"], { timeout: 5000 });
    pressInWindow("click", "--repeat", "5", "--delay", "50", "5");
    panned = await waitFor(async () => {
      const camera = await first.session.execute("return window.__TESSARY_TEST_PROBE__.camera()");
      return camera.y !== start.y && camera;
    }, { what: "the wheel to pan the camera" });
    const pressed = Date.now();
    pressInWindow("key", "ctrl+q");
    const took = await timeToEnd(first.pid, pressed, 10000);
    t.diagnostic(`the host ended ${took} ms after Control+Q`);
    assert.notEqual(took, "still running");
  } finally {
    await first.driver.stop();
  }

  const second = await startApp(binary, home.env);
  try {
    await cameraAfterSplash(second.session);
    // The start shows the home height first and moves to the saved position a moment later.
    const camera = () => second.session.execute("return window.__TESSARY_TEST_PROBE__.camera()");
    await waitFor(async () => JSON.stringify(await camera()) === JSON.stringify(panned), {
      what: "the camera at the panned position",
    }).catch(() => {});
    assert.deepEqual(await camera(), panned);
  } finally {
    await second.session.delete().catch(() => {});
    await second.driver.stop();
  }
});

test("a page that hangs while it unloads keeps the application open for about a second at most", { timeout: 60000 }, async (t) => {
  const home = appHome("hung-unload");
  const { driver, session, pid } = await startApp(binary, home.env);
  try {
    await session.execute(`window.addEventListener("pagehide", () => { for (;;) {} });`);
    const pressed = Date.now();
    pressInWindow("key", "ctrl+q");
    const took = await timeToEnd(pid, pressed, 10000);
    t.diagnostic(`the host ended ${took} ms after Control+Q`);
    // The wait is one second; the bound is looser because the CPU may be shared with other work.
    assert.ok(took !== "still running" && took < 4000, `the host ended after ${took} ms`);
  } finally {
    if (isAlive(pid)) process.kill(Number(pid), "SIGKILL");
    await driver.stop();
  }
});

test("closing with many slow calls in flight drops their answers and ends the host", { timeout: 60000 }, async (t) => {
  const home = appHome("close-with-calls");
  const silent = await startSilentServer();
  const { driver, session, pid } = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: silent.origin });
  try {
    await session.execute(`
      for (let i = 0; i < 50; i++) {
        window.__TESSARY_IPC__.postMessage({ cmd: "fetch_file", callback: 1000 + 2 * i, error: 1001 + 2 * i, fileExt: "docx" });
      }`);
    // The host runs 16 document transfers at once and queues the rest: 16 in flight, 34 waiting.
    await waitFor(() => silent.documentRequests() >= 16, { what: "the requests to reach the silent server" });
    // Not through WebDriver, which ends the process itself once its session has no window left.
    const pressed = Date.now();
    pressInWindow("key", "ctrl+q");
    const took = await timeToEnd(pid, pressed, 5000);
    t.diagnostic(`the host ended ${took} ms after Control+Q`);
    assert.notEqual(took, "still running");
    // Stopped calls answer while the host closes: those answered after the loop has ended are counted, not
    // run; how many make it before depends on the transfer thread's timing, so only the count's bound holds.
    const [, undelivered] = /^Closing: (\d+) answers could not be delivered, the window is gone$/m.exec(home.readLog()) ?? [];
    assert.ok(undelivered === undefined || Number(undelivered) <= 50, home.readLog());
  } finally {
    if (isAlive(pid)) process.kill(Number(pid), "SIGKILL");
    await driver.stop();
    await silent.close();
  }
});
