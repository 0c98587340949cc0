// The real executable under a virtual display, driven through WebKitWebDriver.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { brightShare, childPids, imageStatistics, isRunning, screenSize, viewableWindowsTitled, windowSize, windowState } from "./support/desktop.mjs";
import { appHome } from "./support/app_home.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startLocalSite } from "./support/local_site.mjs";
import { invoke } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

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
    // From the page's load, while the provisioning asked for as the page started runs: frames drawn while the
    // host works on it (a blocked main loop draws none).
    await session.execute(`
      window.__frames = 0;
      const countFrames = () => { window.__frames++; requestAnimationFrame(countFrames); };
      requestAnimationFrame(countFrames);`);
  });

  after(async () => {
    await driver?.stop();
  });

  test("one window titled Tessary-App opens full screen", async () => {
    const [id] = await waitFor(() => viewableWindowsTitled("Tessary-App"), {
      what: "a viewable Tessary-App window",
    });
    assert.match(windowState(id), /_NET_WM_STATE_FULLSCREEN/);
    // The bundle icons, set at run time (the window manager gets the sizes it can use).
    const icon = execFileSync("xprop", ["-id", id, "_NET_WM_ICON"], { encoding: "utf8", maxBuffer: 64 << 20 });
    for (const size of [32, 128]) assert.match(icon, new RegExp(`Icon \\(${size} x ${size}\\)`));
    const { width, height } = windowSize(id);
    assert.deepEqual({ width, height }, screenSize());
  });

  test("the interface page is served from the asset store and painted", async () => {
    assert.equal(await session.url(), "tessary://localhost/index.html");
    assert.equal(await session.title(), "Tessary App");
    const headers = await session.executeAsync(`
      fetch("/index.html").then((r) => arguments[0]([r.headers.get("content-type"), r.headers.get("x-content-type-options")]));`);
    assert.deepEqual(headers, ["text/html", "nosniff"]);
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
    // No notification service runs on the test's private bus: the call answers with the bus's error.
    const unserved = await invoke(session, "shell:notification_notify", { title: "Hello", body: "from the page" });
    assert.match(unserved.error, /^Failed to show a notification: /);
    assert.deepEqual(await invoke(session, "shell:dialog_open", { options: { multiple: false, filters: "docx" } }), {
      error: "shell:dialog_open: filters must be a list",
    });
    // A handler that throws answers with the exception's message, and the host keeps serving.
    const thrown = await invoke(session, "shell:test_touchpad_pinch", { pinch: { phase: 5 } });
    assert.match(thrown.error, /type must be string, but is number/);
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    // A message nested too deeply is refused, and the call still settles with the refusal.
    let nested = [];
    for (let depth = 1; depth < 300; depth++) nested = [nested];
    assert.deepEqual(await invoke(session, "shell:app_version", { notes: nested }), {
      error: "command shell:app_version was refused: its message is nested deeper than 256 levels",
    });
    const leftovers = await session.execute("return Object.keys(window).filter((k) => /^_\\d+$/.test(k))");
    assert.deepEqual(leftovers, []);
  });

  test("a slow notification service never holds up the window; texts go as plain text, cut to size", async () => {
    const record = join(work, "notifications.txt");
    const standin = spawn(join(dirname(binary), "tests", "notification_standin"), ["4000", record], { env, stdio: "ignore" });
    try {
      await waitFor(() => existsSync(record) && readFileSync(record, "utf8").includes("ready"), { what: "the stand-in service" });
      const order = await session.executeAsync(`
        const done = arguments[0];
        const order = [];
        const call = (cmd, args) => new Promise((resolve) => {
          const [ok, fail] = crypto.getRandomValues(new Uint32Array(2));
          window["_" + ok] = (value) => resolve({ cmd, value });
          window["_" + fail] = (error) => resolve({ cmd, error });
          window.__TESSARY_IPC__.postMessage({ cmd, callback: ok, error: fail, ...args });
        });
        const slow = call("shell:notification_notify", { title: "<b>Hi</b> & co", body: "x".repeat(100000) }).then((a) => order.push(a));
        const quick = call("shell:app_version", {}).then((a) => order.push(a));
        Promise.all([slow, quick]).then(() => done(order));`);
      assert.deepEqual(order, [
        { cmd: "shell:app_version", value: "0.0.25" },
        { cmd: "shell:notification_notify", value: null },
      ]);
      assert.deepEqual(await invoke(session, "shell:notification_notify", { title: "refuse me", body: "" }), {
        error: "Failed to show a notification: GDBus.Error:org.freedesktop.DBus.Error.Failed: refused",
      });
      const [title, body] = readFileSync(record, "utf8").split("\n")[1].split("\t");
      assert.equal(title, "&lt;b&gt;Hi&lt;/b&gt; &amp; co");
      assert.equal(body, "x".repeat(4096));
    } finally {
      standin.kill();
    }
  });

  test("clipboard text written by the page reads back", async () => {
    const text = "clipboard ✓ round trip";
    assert.deepEqual(await invoke(session, "shell:clipboard_write_text", { text }), { value: null });
    assert.deepEqual(await invoke(session, "shell:clipboard_read_text"), { value: text });
    // Half an emoji, as slicing a string gives, is served with a replacement character.
    assert.deepEqual(await invoke(session, "shell:clipboard_write_text", { text: "abc\uD83D" }), { value: null });
    assert.deepEqual(await invoke(session, "shell:clipboard_read_text"), { value: "abc\uFFFD" });
  });

  test("no frame but the interface page reaches the host, whatever page script does", async () => {
    const written = "written by the interface page";
    assert.deepEqual(await invoke(session, "shell:clipboard_write_text", { text: written }), { value: null });
    // Page script tries to capture what the bridge posts: a toJSON on every object, a wrapped channel.
    const captured = await session.executeAsync(`
      const done = arguments[0];
      const seen = [];
      Object.prototype.toJSON = function () { seen.push(Object.assign({}, this)); return this; };
      const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tessary;
      const [ok, fail] = crypto.getRandomValues(new Uint32Array(2));
      window["_" + ok] = (value) => { delete Object.prototype.toJSON; done({ value, seen, channel: typeof channel }); };
      window["_" + fail] = (error) => { delete Object.prototype.toJSON; done({ error, seen, channel: typeof channel }); };
      window.__TESSARY_IPC__.postMessage({ cmd: "shell:app_version", callback: ok, error: fail });`);
    assert.deepEqual(captured, { value: "0.0.25", seen: [], channel: "undefined" });

    // A data: frame replays a call on whatever channel it can find; so does a cross-origin page.
    const site = await startLocalSite({
      "/embedded": `<script>
        const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tessary;
        let topBridge;
        try { topBridge = typeof window.top.__TESSARY_IPC__; } catch (error) { topBridge = "blocked"; }
        parent.postMessage({ from: "site", handler: typeof handler, ownBridge: typeof window.__TESSARY_IPC__, topBridge }, "*");
      </script>`,
    });
    const replay = `<script>
      const call = { cmd: "shell:clipboard_write_text", callback: 201, error: 202, text: "written by a frame" };
      const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tessary;
      if (handler) { handler.postMessage(JSON.stringify(call)); handler.postMessage(call); }
      parent.postMessage({ from: "data", handler: typeof handler }, "*");
    </script>`;
    try {
      const reports = await session.executeAsync(
        `const [sources, done] = arguments;
         window._201 = window._202 = () => { window.__calledBack = true; };
         const reports = {};
         window.addEventListener("message", (event) => {
           reports[event.data.from] = event.data;
           if (Object.keys(reports).length === sources.length) done(reports);
         });
         for (const src of sources) {
           const frame = document.createElement("iframe");
           frame.sandbox = "allow-scripts";
           frame.src = src;
           document.body.appendChild(frame);
         }`,
        [`${site.origin}/embedded`, `data:text/html,${encodeURIComponent(replay)}`],
      );
      assert.deepEqual(reports, {
        site: { from: "site", handler: "undefined", ownBridge: "undefined", topBridge: "blocked" },
        data: { from: "data", handler: "undefined" },
      });
      await sleep(300);
      assert.equal(await session.execute("return window.__calledBack === true"), false);
      assert.deepEqual(await invoke(session, "shell:clipboard_read_text"), { value: written });
    } finally {
      await session.execute("document.querySelectorAll('iframe').forEach((f) => f.remove())");
      await site.close();
    }
  });

  test("host events reach the interface page's top frame and no embedded frame", async () => {
    const site = await startLocalSite({
      "/listening": `<script>
        const seen = [];
        document.addEventListener("tessary-host-event", (event) => seen.push(String(event.detail)));
        window.addEventListener("message", (event) => { if (event.data === "report") parent.postMessage({ seen }, "*"); });
        parent.postMessage("listening", "*");
      </script>`,
    });
    try {
      await session.executeAsync(
        `const [src, done] = arguments;
         window.__hostEvents = [];
         document.addEventListener("tessary-host-event", (event) => window.__hostEvents.push(event.detail));
         window.addEventListener("message", function ready(event) {
           if (event.data !== "listening") return;
           window.removeEventListener("message", ready);
           done();
         });
         const frame = document.createElement("iframe");
         frame.src = src;
         document.body.appendChild(frame);`,
        `${site.origin}/listening`,
      );
      const detail = { step: "Verifying", bytes: 7, text: "caf\u00e9 \"quoted\" </script>" };
      assert.deepEqual(await invoke(session, "shell:test_page_event", { name: "update", detail }), { value: null });
      const received = await waitFor(async () => {
        const events = await session.execute("return window.__hostEvents");
        return events.length > 0 && events;
      }, { what: "the event in the top page" });
      assert.deepEqual(received.map((text) => JSON.parse(text)), [{ name: "update", detail }]);
      const framed = await session.executeAsync(
        `const done = arguments[0];
         window.addEventListener("message", (event) => { if (event.data && event.data.seen) done(event.data.seen); });
         document.querySelector("iframe").contentWindow.postMessage("report", "*");`,
      );
      assert.deepEqual(framed, []);
    } finally {
      await session.execute("document.querySelectorAll('iframe').forEach((f) => f.remove())");
      await site.close();
    }
  });

  test("an embedded page cannot move the top page", async () => {
    const site = await startLocalSite({
      "/embedded": `<script>
        parent.postMessage("ready", "*");
        setTimeout(() => { top.location.href = location.origin + "/elsewhere"; }, 300);
      </script>`,
      "/elsewhere": "<p>elsewhere</p>",
    });
    try {
      await session.executeAsync(
        `const [src, done] = arguments;
         window.addEventListener("message", () => done(), { once: true });
         const frame = document.createElement("iframe");
         frame.sandbox = "allow-scripts allow-top-navigation";
         frame.src = src;
         document.body.appendChild(frame);`,
        `${site.origin}/embedded`,
      );
      await waitFor(() => readLog().includes("Cancelled a navigation of the interface page"), {
        what: "the top-level navigation to be cancelled",
      });
      await sleep(500);
      assert.equal(await session.url(), "tessary://localhost/index.html");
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

  test("the boot splash sets up provisioning in its order, keeps painting, and gives way to the workspace", async () => {
    const labels = await waitFor(
      async () => session.execute(`
        const bar = document.querySelector("[role=toolbar]");
        return bar && !document.querySelector("[data-boot-splash]") && [...bar.querySelectorAll("button")].map((b) => b.textContent);`),
      { timeout: 40000, interval: 250, what: "the toolbar after the splash" },
    );
    // The fixed buttons, then the document server's status, which says how far provisioning has come.
    assert.deepEqual(labels.slice(0, -1), ["Dark mode", "Theme", "Settings", "Home", "Launch", "Overview", "Keys"]);
    assert.match(labels.at(-1), /^(Not set up|Installing|Starting|Ready|Failed)/);
    // The toolchain first, then the document server that runs on it (the stand-ins succeed: both run).
    const state = await waitFor(async () => {
      const { value } = await invoke(session, "provisioning_status");
      return value.steps.some((step) => step.command === "run_onlyoffice_docker") && value.status !== "installing" && value;
    }, { timeout: 40000, interval: 250, what: "both provisioning runs" });
    const commands = state.steps.map((step) => step.command);
    assert.deepEqual([...new Set(commands)], ["my_custom_command", "run_onlyoffice_docker"], JSON.stringify(state.steps));
    const frames = await session.execute("return window.__frames");
    assert.ok(frames >= 10, `only ${frames} frames while provisioning ran`);
  });

  test("in the dark theme the windows stand apart from the background", async () => {
    const clickText = (selector, text) =>
      session.execute(
        `const [selector, text] = arguments;
         const element = [...document.querySelectorAll(selector)].find((e) => e.textContent === text);
         element?.click();
         return element !== undefined;`,
        selector,
        text,
      );
    await clickText("button", "Theme");
    // The menu's code arrives at its first opening.
    await waitFor(() => clickText("[role=menuitem]", "Dark"), { what: "the theme menu" });
    await clickText("button", "Theme");
    assert.match(await session.execute("return getComputedStyle(document.body).backgroundImage"), /rgb\(0, 0, 0\) 50%/);
    const shot = join(work, "dark.png");
    // Between the top and the toolbar, the background is plain black down to the horizon and grey below it,
    // never white: white pixels there are the windows' own.
    await waitFor(async () => {
      writeFileSync(shot, Buffer.from(await session.screenshot(), "base64"));
      const band = { top: 0.05, bottom: 0.8 };
      return brightShare(shot, band, { dark: true }) > 0.2 && brightShare(shot, band) > 0.02;
    }, { timeout: 15000, interval: 500, what: "white windows against the dark background" });
  });

  test("what the first frame does not need comes from the asset store at first use: the update check's dialog", async () => {
    // The dialog library puts its style sheet into the page when its code runs.
    const loaded = () => session.execute(`return [...document.querySelectorAll("style")].some((s) => s.textContent.includes(".swal2-popup"))`);
    assert.equal(await loaded(), false);
    await session.execute(`[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Settings").click()`);
    const title = await waitFor(() => session.execute(`return document.querySelector(".swal2-title")?.textContent || false`), {
      what: "the update check's dialog",
    });
    assert.equal(title, "Check for Updates");
    assert.equal(await loaded(), true);
    await session.execute(`document.querySelector(".swal2-container").click()`);
    await waitFor(async () => !(await session.execute(`return document.querySelector(".swal2-container") !== null`)), {
      what: "the dialog to close",
    });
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
    // The workspace appears when the boot splash ends.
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

  test("a title-bar drag with real pointer events moves the window", async () => {
    const dragArea = () =>
      session.execute(`
        const title = [...document.querySelectorAll("span")].find((s) => s.textContent.trim() === "App - 2");
        let bar = title;
        while (bar && !bar.querySelector(":scope > div[data-drag-area]")) bar = bar.parentElement;
        const r = bar && bar.querySelector(":scope > div[data-drag-area]").getBoundingClientRect();
        return r && { x: r.left + r.width / 2, y: r.top + r.height / 2, left: r.left };`);
    const before = await waitFor(dragArea, { timeout: 40000, what: "the title bar of App - 2" });
    const xdotool = (...args) => execFileSync("xdotool", args.map(String));
    xdotool("mousemove", Math.round(before.x), Math.round(before.y));
    xdotool("mousedown", 1);
    for (let step = 1; step <= 5; step++) {
      await sleep(100);
      xdotool("mousemove", Math.round(before.x + 30 * step), Math.round(before.y));
    }
    await sleep(100);
    xdotool("mouseup", 1);
    const after = await waitFor(async () => {
      const now = await dragArea();
      return now && now.left - before.left > 60 && now;
    }, { timeout: 15000, interval: 250, what: "the window to follow the drag" });
    assert.ok(after.left - before.left < 300, JSON.stringify({ before, after }));
  });

  test("the Dev Settings Config tab exports to and imports from the system clipboard", async () => {
    // Controls are pressed through the page: the panel floats in the scene's 3D overlay.
    const press = (selector, text) =>
      waitFor(() =>
        session.execute(
          `const [selector, text] = arguments;
           const element = [...document.querySelectorAll(selector)].find((e) => e.textContent.trim() === text);
           if (!element) return false;
           element.click();
           return true;`,
          selector,
          text,
        ), { timeout: 15000, what: `${selector} "${text}"` });
    const panelState = () =>
      session.execute(`
        const panel = document.querySelector("[role=tabpanel]");
        return { text: panel.querySelector("textarea").value, message: panel.querySelector("[role=status]").textContent };`);
    const storedSensitivity = () => session.execute(`return JSON.parse(localStorage.getItem("settings")).sensitivity`);

    // The third click of a triple click on Settings switches developer mode on.
    await waitFor(() =>
      session.execute(`
        const settings = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Settings");
        return settings ? settings.dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 3 })) : false;`),
    { timeout: 40000, what: "the Settings button after the splash" });
    await press("button", "DevMod");
    await press("[role=tab]", "Config");

    await press("button", "Export");
    const exported = await waitFor(async () => {
      const state = await panelState();
      return state.message === "Config copied!" && state.text;
    }, { what: '"Config copied!"' });
    // Read from outside the application, which owns the clipboard now.
    const xclip = (...args) => execFileSync("xclip", ["-selection", "clipboard", ...args], { encoding: "utf8", timeout: 5000 });
    assert.equal(xclip("-o"), exported);

    const record = JSON.parse(exported);
    const sensitivity = record.sensitivity === 9 ? 2 : 9;
    const imported = JSON.stringify({ ...record, sensitivity });
    // Another client takes the clipboard over and serves it until it loses it (in the foreground with -quiet).
    const owner = spawn("xclip", ["-quiet", "-selection", "clipboard", "-i"], { stdio: ["pipe", "ignore", "ignore"] });
    owner.stdin.end(imported);
    try {
      await waitFor(() => xclip("-o") === imported, { what: "the other client to own the clipboard" });
      await press("button", "Import");
      const after = await waitFor(async () => {
        const state = await panelState();
        return state.message === "Config updated!" && state;
      }, { what: '"Config updated!"' });
      assert.equal(JSON.parse(after.text).sensitivity, sensitivity);
      assert.equal(await storedSensitivity(), sensitivity);
    } finally {
      owner.kill();
    }
  });

  test("a blank page in place of the interface is replaced by the interface again", async () => {
    const site = await startLocalSite({
      "/embedded": `<script>setTimeout(() => { top.location.href = "about:blank"; }, 300);</script>`,
    });
    const reloads = () => (readLog().match(/The interface page was replaced by about:blank/g) ?? []).length;
    const backOnTheInterface = async (count) => {
      await waitFor(async () => {
        if (reloads() < count) return false;
        // A script sent while the page is being replaced fails with "no such frame"; ask again.
        const state = await session
          .execute("return [location.href, typeof window.__TESSARY_IPC__, document.readyState]")
          .catch(() => []);
        return state[0] === "tessary://localhost/index.html" && state[1] === "object" && state[2] === "complete";
      }, { what: "the interface to be loaded again" });
    };
    try {
      await session.execute(`setTimeout(() => { location.href = "about:blank"; }, 0)`);
      await backOnTheInterface(1);
      // Frames of the interface no longer get allow-top-navigation; this one is given it to test the backstop.
      await session.execute(
        `const frame = document.createElement("iframe");
         frame.sandbox = "allow-scripts allow-top-navigation";
         frame.src = arguments[0];
         document.body.appendChild(frame);`,
        `${site.origin}/embedded`,
      );
      await backOnTheInterface(2);
      assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    } finally {
      await site.close();
    }
  });

  test("ending the session ends the process", async () => {
    assert.ok(appPid && isRunning(appPid), "the application process was found");
    // The window unloads its page and closes while WebDriver still asks after it, so the reply may be an error.
    await session.delete().catch(() => {});
    await waitFor(() => !isRunning(appPid), { what: "the application to exit" });
  });
});
