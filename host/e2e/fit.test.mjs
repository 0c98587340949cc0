// The keyboard's framing and the narrow toolbar in the real window, as the display shows them: a portal's
// title bar on its body after Shift+2, the Dev Settings panel at actual size after Shift+0, every toolbar
// button inside a window 480 pixels wide. The screenshots stay in the run's shots folder (the test's
// diagnostics name them); run with TESSARY_E2E_KEEP=1 to keep them.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome, DOCKER_SET_UP } from "./support/app_home.mjs";
import { screenSize, viewableWindowsTitled, windowSize } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { nearColour, pixelAt, SKY_POINT, stillScreen } from "./support/screen.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";
import { WHITE, windowPicture } from "./support/window_picture.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
const home = appHome("fit", { standIns: { docker: DOCKER_SET_UP } });
const { shots, waitForWorkspace } = windowPicture(binary, home);

const UNIT_SCALE = 483;
const TITLE_BAR_PX = 100;
const PORTAL = "0:1";
const DEV_SETTINGS = "0:3";

describe("framing and the toolbar in the real window", { timeout: 600000 }, () => {
  let driver, session, window;
  before(async () => {
    driver = await startDriver(home.env);
    session = await driver.newSession(binary);
    await session.execute("window.__TESSARY_TEST__ = true");
    execFileSync("xdotool", ["mousemove", String(SKY_POINT.x), String(SKY_POINT.y)]);
    await waitForWorkspace();
    await sleep(5000);
    [window] = viewableWindowsTitled("Tessary-App");
  });
  after(async () => driver?.stop());

  // Keys as the user types them, to the window's readable group (Shift+2 is "shift+2" on the display's layout).
  async function keysOn(id, ...keys) {
    for (const key of keys) {
      await session.execute(`document.querySelector('[data-window-group="${id}"]').focus({ preventScroll: true })`);
      execFileSync("xdotool", ["windowfocus", "--sync", window, "key", key]);
      await sleep(300);
    }
  }

  // The title bar's drawn box (page pixels; the page starts below the menu bar out of full screen), and the
  // body's box where the scene draws it, from the window's place and size and the camera.
  const boxes = (id) =>
    session.execute(`
      const state = window.__TESSARY_TEST_PROBE__.state();
      const record = state.windows3d.workspaces[state.windows3d.activeWS].windows.find((w) => w.id === ${JSON.stringify(id)});
      const size = state.windows3d.sizes[record.id];
      const camera = window.__TESSARY_TEST_PROBE__.camera();
      const tan = Math.tan((35 * Math.PI) / 180);
      const d = camera.z - record.position.z;
      const toX = (x) => ((x - camera.x) / (d * tan * (innerWidth / innerHeight)) + 1) / 2 * innerWidth;
      const toY = (y) => (1 - (y - camera.y) / (d * tan)) / 2 * innerHeight;
      const halfWidth = size.width / ${UNIT_SCALE} / 2;
      const bar = document.querySelector('[data-window="${id}"]:not([data-window-body])');
      const r = bar.getBoundingClientRect();
      return {
        offset: outerHeight - innerHeight,
        bar: { left: r.left, right: r.right, top: r.top, bottom: r.bottom, laidOut: bar.offsetWidth },
        body: {
          left: toX(record.position.x - halfWidth),
          right: toX(record.position.x + halfWidth),
          top: toY(record.position.y - ${TITLE_BAR_PX / UNIT_SCALE}),
          bottom: toY(record.position.y - (${TITLE_BAR_PX} + size.height) / ${UNIT_SCALE}),
        },
      };`);

  // The camera's glide has ended once its depth stays put for a while (a busy machine draws seldom).
  async function glideEnded() {
    const depth = () => session.execute("return window.__TESSARY_TEST_PROBE__.camera().z");
    let last = NaN;
    await waitFor(async () => last === (last = await depth()), { timeout: 60000, interval: 1500, what: "the camera's glide to end" });
  }

  async function still(label, t) {
    await glideEnded();
    const picture = await stillScreen(shots, label, { timeout: 90000 });
    t.diagnostic(`screenshot: ${picture}`);
    return picture;
  }

  // Shift+2 makes the portal the active window, whose border once made its title bar's box 105 pixels high:
  // WebKitGTK drew that box, centred on half a pixel, far from its body (the nearer the camera, the farther).
  test("Shift+2 on a portal: its title bar is drawn on its body", async (t) => {
    await keysOn(PORTAL, "shift+2");
    const picture = await still("portal-shift2", t);
    const { offset, bar, body } = await boxes(PORTAL);
    const near = (a, b) => Math.abs(a - b) <= 4;
    assert.ok(near(bar.left, body.left) && near(bar.right, body.right) && near(bar.bottom, body.top), `title bar ${JSON.stringify(bar)}, body ${JSON.stringify(body)}`);
    // The title bar is drawn where it is laid out: white at its centre and along its lower edge.
    const centre = Math.round((bar.left + bar.right) / 2);
    for (const y of [(bar.top + bar.bottom) / 2, bar.bottom - 3]) {
      assert.ok(nearColour(pixelAt(picture, centre, Math.round(offset + y)), WHITE, 12), `no title bar drawn at ${centre},${Math.round(offset + y)} (${picture})`);
    }
  });

  test("Shift+0 on the Dev Settings panel: one of its pixels is one of the screen's", async (t) => {
    await session.execute(`
      const settings = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Settings");
      settings.dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 3 }));`);
    await waitFor(() => session.execute(`const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "DevMod"); b?.click(); return !!b;`), {
      timeout: 20000,
      what: "the Dev Mode button",
    });
    await waitFor(() => session.execute(`return !!document.querySelector('[data-window-group="${DEV_SETTINGS}"]')`), { timeout: 20000, what: "the Dev Settings window" });
    // Down to its smallest size (1000 × 500), which fits the view at actual size.
    await keysOn(DEV_SETTINGS, ...Array(6).fill("alt+shift+Left"), ...Array(6).fill("alt+shift+Up"), "shift+0");
    // A busy page may take seconds to answer the keys: the camera has arrived once the scale is right.
    let scale = NaN;
    await waitFor(
      async () => {
        const { bar } = await boxes(DEV_SETTINGS);
        scale = (bar.right - bar.left) / bar.laidOut;
        return Math.abs(scale - 1) < 0.03;
      },
      { timeout: 90000, interval: 1000, what: "one CSS pixel to cover one screen pixel" },
    ).catch(() => assert.fail(`one CSS pixel covers ${scale} screen pixels`));
    const picture = await still("dev-settings-shift0", t);
    const { offset, bar } = await boxes(DEV_SETTINGS);
    const centre = [Math.round((bar.left + bar.right) / 2), Math.round(offset + (bar.top + bar.bottom) / 2)];
    assert.ok(nearColour(pixelAt(picture, ...centre), WHITE, 12), `no title bar drawn at ${centre} (${picture})`);
  });

  test("a window 480 pixels wide: every toolbar button inside it", async (t) => {
    // The display itself shrinks (Xvfb takes the new frame buffer size though its one output cannot follow
    // and xrandr says so); the full-screen window follows the screen.
    // The display is shared with the files that lease it next: it gets its size back whatever happens here.
    const full = screenSize();
    spawnSync("xrandr", ["--fb", "480x800"]);
    try {
      await waitFor(async () => (await session.execute("return innerWidth")) <= 480, { timeout: 30000, what: "the page to be 480 pixels wide" });
      await still("toolbar-480", t);
      const { width, buttons } = await session.execute(`
        const buttons = [...document.querySelectorAll('[role="toolbar"] > button, [role="toolbar"] > * > button')];
        return { width: innerWidth, buttons: buttons.map((b) => { const r = b.getBoundingClientRect(); return { name: b.getAttribute("aria-label") ?? b.textContent, left: r.left, right: r.right, top: r.top, bottom: r.bottom }; }) };`);
      assert.ok(buttons.length >= 7, `only ${buttons.length} toolbar buttons`);
      for (const b of buttons) assert.ok(b.left >= 0 && b.right <= width && b.bottom <= windowSize(window).height, `${b.name} at ${JSON.stringify(b)} in a page ${width} wide`);
    } finally {
      spawnSync("xrandr", ["--fb", `${full.width}x${full.height}`]);
    }
  });
});
