// The web engine's process behind the page ends as in a crash (SIGKILL): the host loads the interface again
// with the user's layout and a notice, and a second end within a minute shows a restart page instead of
// reloading in a loop. The host itself stays up throughout, and a crash while the window closes reloads nothing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

import { appHome } from "./support/app_home.mjs";
import { childPids, isAlive, viewableWindowsTitled, windowSize } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { invoke } from "./support/page.mjs";
import { grabScreen, nearColour, pixelAt, SKY_POINT } from "./support/screen.mjs";
import { SKY } from "./support/window_picture.mjs";
import { freePort, startApp, startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
const NOTICE = "The interface stopped unexpectedly and was restarted.";
const CRASHED = "the web engine's process crashed";
const RELOAD_LINE = `The interface page stopped: ${CRASHED}; loading the interface again`;
const RESTART_PAGE_LINE = `The interface page stopped: ${CRASHED}; it stopped twice within a minute, showing the restart page`;

// App - 2 of the first workspace, by its window id.
const TITLE_BAR = `document.querySelector('[data-window="0:2"]:not([data-window-body])')`;
const windowIds = (session) =>
  session.execute(`return [...document.querySelectorAll('[data-window]:not([data-window-body])')].map((w) => w.dataset.window).sort();`);

// The page's answers, asked again while the page is being replaced: a script may fail in between.
const ask = (session, script) => session.execute(script).catch(() => null);

// Until the scene's first frame the window sits at the page's corner.
async function settled(session) {
  let last = null;
  return waitFor(async () => {
    const now = await ask(session, `const r = ${TITLE_BAR}?.getBoundingClientRect(); return r && r.width > 0 && (r.left !== 0 || r.top !== 0) ? [Math.round(r.left), Math.round(r.top)] : null;`);
    const still = now && last && now[0] === last[0] && now[1] === last[1];
    last = now;
    return still ? now : null;
  }, { timeout: 90000, interval: 500, what: "App - 2 to stand still" });
}

// The boot splash gives way to the workspace once it has drawn its first frame.
const workspace = (session) =>
  waitFor(() => ask(session, `return document.querySelector('[aria-label="Workspace"]') !== null && document.querySelector("[data-boot-splash]") === null`), {
    timeout: 90000,
    interval: 500,
    what: "the workspace",
  });

// The engine's page process among the host's children; the network process is left alone.
function webProcess(hostPid) {
  return waitFor(
    () =>
      childPids(hostPid).find((pid) => {
        try {
          return isAlive(pid) && readFileSync(`/proc/${pid}/cmdline`, "latin1").includes("WebKitWebProcess");
        } catch {
          return false; // ended meanwhile
        }
      }),
    { what: "the web process" },
  );
}

async function killWebProcess(hostPid, pid) {
  pid ??= await webProcess(hostPid);
  process.kill(Number(pid), "SIGKILL");
  await waitFor(() => !isAlive(pid), { what: "the killed web process to end" });
  return pid;
}

// The executable started directly, with its inspector server on a port of the test's. WebKitWebDriver
// ends a session when the page's process dies, so after each crash the test opens a new one on the same
// running application.
async function startDirectly(home) {
  const port = await freePort();
  const child = spawn(binary, [], { env: { ...home.env, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${port}` }, stdio: "ignore" });
  const driver = await startDriver(home.env);
  const app = { pid: child.pid, driver, session: null };
  // The session in use goes on if it outlived the crash; one the crash ended is let go when next used.
  app.connect = async () => {
    let last;
    app.session = await waitFor(async () => {
      if (app.session) {
        try {
          await app.session.execute("return 0");
          return app.session;
        } catch (error) {
          last = error;
          if (!/invalid session id/.test(error.message)) return null;
        }
      }
      return driver.newSessionAt(port).catch((error) => void (last = error));
    }, { timeout: 30000, what: "a WebDriver session" }).catch((error) => Promise.reject(new Error(`${error.message}: ${last?.message}`)));
    return app.session;
  };
  await app.connect();
  return app;
}

const count = (text, line) => text.split("\n").filter((l) => l === line).length;

test("a crashed page comes back with its windows and a notice; a second crash within a minute shows a restart page that restarts", { timeout: 300000 }, async () => {
  const home = appHome("crash");
  const shots = join(home.root, "shots");
  mkdirSync(shots, { recursive: true });
  const app = await startDirectly(home);
  try {
    await workspace(app.session);
    const before = await settled(app.session);
    const windows = await windowIds(app.session);
    assert.ok(windows.length > 1, `windows: ${windows}`);
    // Four steps to the right with the window's own keys; the page stores the move within a second.
    await app.session.execute(`
      document.querySelector('[aria-label="Workspace"] [role="group"][aria-label^="App - 2,"]').focus();
      for (let i = 0; i < 4; i++) {
        document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", altKey: true, bubbles: true }));
      }`);
    const moved = await waitFor(async () => {
      const now = await settled(app.session);
      return now[0] > before[0] + 20 && now;
    }, { timeout: 60000, what: "App - 2 to move" });
    await new Promise((resolve) => setTimeout(resolve, 1500));

    const first = await killWebProcess(app.pid);
    await waitFor(() => home.readLog().includes(RELOAD_LINE), { what: "the log line of the first crash" });
    await app.connect();
    await workspace(app.session);
    assert.ok(isAlive(app.pid), "the host ended");
    assert.notEqual(await webProcess(app.pid), first);
    // The notice goes by itself after a few seconds: looked for as soon as the workspace is back.
    await waitFor(() => ask(app.session, `return [...document.querySelectorAll(".notice")].some((n) => n.textContent.includes(${JSON.stringify(NOTICE)}))`), {
      what: "the notice of the restart",
    });
    // The display shows the workspace a while after the page has it, on a busy machine.
    await waitFor(() => nearColour(pixelAt(grabScreen(join(shots, "reloaded.png")), SKY_POINT.x, SKY_POINT.y), SKY.light), {
      timeout: 30000,
      interval: 250,
      what: "the workspace on the display",
    });
    const back = await settled(app.session);
    assert.deepEqual(await windowIds(app.session), windows);
    assert.ok(Math.abs(back[0] - moved[0]) <= 2 && Math.abs(back[1] - moved[1]) <= 2, `left at ${moved}, back at ${back}`);
    // The bridge serves the new page; the notice is told once.
    assert.deepEqual(await invoke(app.session, "shell:restarted_after_crash"), { value: false });

    await killWebProcess(app.pid);
    await waitFor(() => home.readLog().includes(RESTART_PAGE_LINE), { what: "the log line of the second crash" });
    await app.connect();
    // The button takes the focus by itself (autofocus), at the engine's next rendering update after it exists.
    const restartPage = await waitFor(
      () => ask(app.session, `const b = document.querySelector("button"); return b && document.activeElement === b && { text: document.body.innerText, focused: true, label: b.textContent };`),
      { what: "the restart page, its button focused" },
    );
    assert.match(restartPage.text, /The interface stopped/);
    assert.match(restartPage.text, new RegExp(`Reason: ${CRASHED}\\.`));
    assert.deepEqual([restartPage.label, restartPage.focused], ["Restart", true]);
    assert.equal(count(home.readLog(), RELOAD_LINE), 1, "reloaded after the second crash");
    // On the display too: the button's own colour at its centre.
    const button = await app.session.execute(`const r = document.querySelector("button").getBoundingClientRect(); return [Math.round(r.x + 6), Math.round(r.y + r.height / 2)];`);
    await waitFor(() => nearColour(pixelAt(grabScreen(join(shots, "restart-page.png")), button[0], button[1]), [11, 111, 192], 12), {
      timeout: 30000,
      interval: 250,
      what: "the restart page on the display",
    });
    assert.ok(isAlive(app.pid), "the host ended");

    // A real key press on the focused button (XTEST) restarts the interface, bridge and all.
    const [id] = viewableWindowsTitled("Tessary-App");
    execFileSync("xdotool", ["windowfocus", id], { timeout: 5000 });
    execFileSync("xdotool", ["key", "Return"], { timeout: 5000 });
    await workspace(app.session);
    await settled(app.session);
    assert.deepEqual(await windowIds(app.session), windows);
    assert.deepEqual(await invoke(app.session, "shell:app_version").then((answer) => typeof answer.value), "string");
    assert.ok(isAlive(app.pid), "the host ended");
    assert.equal(count(home.readLog(), RELOAD_LINE), 1);
  } finally {
    await app.session.delete().catch(() => {});
    if (isAlive(app.pid)) process.kill(app.pid, "SIGKILL");
    await app.driver.stop();
  }
});

test("a page whose process ends while the window closes is not loaded again, and the host closes", { timeout: 120000 }, async () => {
  const home = appHome("crash-closing");
  const app = await startApp(binary, home.env);
  try {
    // The page's unload takes its time, so the close waits out its limit and the kill lands within it.
    await app.session.execute(`addEventListener("pagehide", () => { const end = Date.now() + 5000; while (Date.now() < end); });`);
    const [id] = await waitFor(() => viewableWindowsTitled("Tessary-App"), { what: "the window" });
    const engine = await webProcess(app.pid);
    execFileSync("xdotool", ["windowfocus", id], { timeout: 5000 });
    execFileSync("xdotool", ["key", "ctrl+w"], { timeout: 5000 });
    // Hidden at once when the close starts; the host waits up to a second for the unload.
    await waitFor(() => !windowSize(id).viewable, { interval: 10, what: "the window to go" });
    await killWebProcess(app.pid, engine);
    await waitFor(() => !isAlive(app.pid), { timeout: 15000, what: "the host to close" });
    const log = home.readLog();
    assert.match(log, new RegExp(`The interface page stopped while the window closes: ${CRASHED}`));
    assert.doesNotMatch(log, /loading the interface again|showing the restart page/);
  } finally {
    if (isAlive(app.pid)) process.kill(app.pid, "SIGKILL");
    await app.driver.stop();
  }
});
