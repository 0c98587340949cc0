// The real executable under a virtual display, driven through WebKitWebDriver.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { childPids, imageStatistics, isRunning, screenSize, viewableWindowsTitled, windowSize, windowState } from "./support/desktop.mjs";
import { appHome } from "./support/app_home.mjs";
import { startLocalSite } from "./support/local_site.mjs";
import { invoke } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

const binary = process.env.TESSARY_APP;
const { root: work, logPath, readLog, env } = appHome("webdriver");

describe("the application under WebDriver", { timeout: 180000 }, () => {
  let driver, session, appPid;

  before(async () => {
    writeFileSync(logPath, "line of the previous run\n");
    driver = await startDriver(env);
    session = await driver.newSession(binary);
    [appPid] = childPids(driver.pid);
    await waitFor(async () => (await session.execute("return document.readyState")) === "complete", {
      what: "the entry page to load",
    });
  });

  after(async () => {
    await driver?.stop();
  });

  test("one window titled Tessary-App opens full screen", async () => {
    const [id] = await waitFor(() => viewableWindowsTitled("Tessary-App"), {
      what: "a viewable Tessary-App window",
    });
    assert.match(windowState(id), /_NET_WM_STATE_FULLSCREEN/);
    const { width, height } = windowSize(id);
    assert.deepEqual({ width, height }, screenSize());
  });

  test("the interface page is served from the asset store and painted", async () => {
    assert.equal(await session.url(), "tessary://localhost/index.html");
    assert.equal(await session.title(), "Tessary App");
    assert.ok(await session.execute("return document.getElementById('root').childElementCount > 0"));
    const shot = join(work, "page.png");
    // The scene fades in, so the page is given a few seconds to show more than one colour.
    const painted = await waitFor(async () => {
      writeFileSync(shot, Buffer.from(await session.screenshot(), "base64"));
      const statistics = imageStatistics(shot);
      return statistics.spread > 0 && statistics;
    }, { timeout: 15000, interval: 500, what: "a screenshot that is not blank" });
    assert.deepEqual({ width: painted.width, height: painted.height }, screenSize());
  });

  test("the log file of the previous run was emptied at start", () => {
    assert.doesNotMatch(readLog(), /line of the previous run/);
  });

  test("commands answer through the page's callbacks", async () => {
    assert.deepEqual(await invoke(session, "FETCH_FILE", { fileExt: "docx" }), { error: "command FETCH_FILE not found" });
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    assert.deepEqual(await invoke(session, "fetch_file"), { error: "command fetch_file needs the text argument fileExt" });
    assert.deepEqual(await invoke(session, "shell:notification_permission_granted"), { value: true });
    // No notification service runs on the test's private bus: the call still answers, without a hang.
    assert.deepEqual(await invoke(session, "shell:notification_notify", { title: "Hello", body: "from the page" }), {
      value: null,
    });
    assert.deepEqual(await invoke(session, "shell:dialog_open", { options: { multiple: false, filters: "docx" } }), {
      error: "shell:dialog_open: filters must be a list",
    });
    // A handler that throws answers with the exception's message, and the host keeps serving.
    const thrown = await invoke(session, "shell:test_touchpad_pinch", { pinch: { phase: 5 } });
    assert.match(thrown.error, /type must be string, but is number/);
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    const leftovers = await session.execute("return Object.keys(window).filter((k) => /^_\\d+$/.test(k))");
    assert.deepEqual(leftovers, []);
  });

  test("clipboard text written by the page reads back", async () => {
    const text = "clipboard ✓ round trip";
    assert.deepEqual(await invoke(session, "shell:clipboard_write_text", { text }), { value: null });
    assert.deepEqual(await invoke(session, "shell:clipboard_read_text"), { value: text });
    // Half an emoji, as slicing a string gives, is served with a replacement character.
    assert.deepEqual(await invoke(session, "shell:clipboard_write_text", { text: "abc\uD83D" }), { value: null });
    assert.deepEqual(await invoke(session, "shell:clipboard_read_text"), { value: "abc\uFFFD" });
  });

  test("an embedded cross-origin page cannot reach the command handler or move the top page", async () => {
    const site = await startLocalSite({
      "/embedded": `<script>
        const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tessary;
        const call = { cmd: "shell:app_version", callback: 101, error: 102 };
        if (handler) {
          handler.postMessage(JSON.stringify({ message: call }));
          handler.postMessage(JSON.stringify({ token: "00000000000000000000000000000000", message: call }));
        }
        let topBridge;
        try { topBridge = typeof window.top.__TESSARY_IPC__; } catch (error) { topBridge = "blocked"; }
        parent.postMessage({ ownBridge: typeof window.__TESSARY_IPC__, topBridge }, "*");
        setTimeout(() => { top.location.href = location.origin + "/elsewhere"; }, 300);
      </script>`,
      "/elsewhere": "<p>elsewhere</p>",
    });
    try {
      const report = await session.executeAsync(
        `const [src, done] = arguments;
         window._101 = window._102 = () => { window.__calledBack = true; };
         window.addEventListener("message", (event) => done(event.data), { once: true });
         const frame = document.createElement("iframe");
         frame.sandbox = "allow-scripts allow-top-navigation";
         frame.src = src;
         document.body.appendChild(frame);`,
        `${site.origin}/embedded`,
      );
      assert.deepEqual(report, { ownBridge: "undefined", topBridge: "blocked" });
      await waitFor(() => readLog().includes("Cancelled a navigation of the interface page"), {
        what: "the top-level navigation to be cancelled",
      });
      await sleep(500);
      assert.equal(await session.url(), "tessary://localhost/index.html");
      assert.equal(await session.execute("return window.__calledBack === true"), false);
      const refusals = readLog().match(/Refused a command call without the bridge token/g) ?? [];
      assert.equal(refusals.length, 2);
      assert.match(readLog(), new RegExp(`Cancelled a navigation of the interface page to ${site.origin}/elsewhere`));
    } finally {
      await session.execute("document.querySelectorAll('iframe').forEach((f) => f.remove())");
      await site.close();
    }
  });

  test("a touchpad pinch reaches the page as Control + wheel and never zooms the view", async () => {
    await session.execute(`
      window.__wheels = [];
      window.addEventListener("wheel", (e) => window.__wheels.push({ ctrlKey: e.ctrlKey, deltaY: e.deltaY }), { passive: false });`);
    const pinch = async (phase, scale) => invoke(session, "shell:test_touchpad_pinch", { pinch: { phase, scale, x: 400, y: 300 } });
    await pinch("begin", 1);
    await pinch("update", 1.5);
    await pinch("update", 1.2);
    await pinch("end", 1.2);
    const wheels = await waitFor(async () => {
      const seen = await session.execute("return window.__wheels");
      return seen.length >= 2 && seen;
    }, { what: "wheel events from the pinch" });
    assert.ok(wheels.every((w) => w.ctrlKey), JSON.stringify(wheels));
    assert.ok(wheels[0].deltaY < 0 && wheels[1].deltaY > 0, JSON.stringify(wheels));
    const zoom = await session.execute("return [window.visualViewport.scale, window.devicePixelRatio]");
    assert.deepEqual(zoom, [1, 1]);
  });

  test("WebGL renders in the page", async () => {
    const pixel = await session.execute(`
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = 8;
      const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
      if (!gl) return null;
      gl.clearColor(0.2, 0.6, 1, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      const out = new Uint8Array(4);
      gl.readPixels(4, 4, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
      return Array.from(out);`);
    assert.deepEqual(pixel, [51, 153, 255, 255]);
  });

  test("the workspace draws its windows and floor with WebGL", async () => {
    // The workspace appears when the boot splash ends, 20 s after the page started.
    await waitFor(async () => session.execute("return document.body.innerText.includes('App - 2')"), {
      timeout: 40000,
      what: "the title bar of the first workspace's window",
    });
    // The scene's own canvas holds a WebGL context (asking again returns the one three.js made).
    const sceneContext = await session.execute(`
      const canvas = document.querySelector(".z-10 canvas");
      const gl = canvas && (canvas.getContext("webgl2") || canvas.getContext("webgl"));
      return gl ? gl.getParameter(gl.VERSION) : null;`);
    assert.match(String(sceneContext), /WebGL/);
    // Nothing but the floor's shadows and grid is drawn in the bottom band of the view, so a band that is
    // not a single colour shows that the scene itself was rendered.
    const shot = join(work, "workspace.png");
    await waitFor(async () => {
      writeFileSync(shot, Buffer.from(await session.screenshot(), "base64"));
      return imageStatistics(shot, { top: 0.9, bottom: 1 }).spread > 0;
    }, { timeout: 15000, interval: 500, what: "the floor's shadows and grid in the screenshot" });
  });

  test("ending the session ends the process", async () => {
    assert.ok(appPid && isRunning(appPid), "the application process was found");
    await session.delete();
    await waitFor(() => !isRunning(appPid), { what: "the application to exit" });
  });
});
