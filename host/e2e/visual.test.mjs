// What the real window shows, as the display shows it: after each kind of change the still picture must be
// the one the page draws when it is made to draw again (a pointer move over the sky), and hold what must be
// there. The web engine composites the page itself, so only the real application can show a stale picture
// (the picture at the start, with the machine busy too: start_picture.test.mjs).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome, DOCKER_SET_UP } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startExampleService } from "./support/example_service.mjs";
import { grabScreen, nearColour, pictureBeforeAndAfterRedraw, pixelAt, SKY_POINT } from "./support/screen.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";
import { AGREEING_SHARE, WHITE, windowPicture } from "./support/window_picture.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
const home = appHome("visual", { standIns: { docker: DOCKER_SET_UP } });
const { shots, waitForWorkspace, assertAgrees, startDirectly } = windowPicture(binary, home);

describe("the real window's picture", { timeout: 900000 }, () => {
  let service;
  before(async () => {
    service = await startExampleService();
    home.env.TESSARY_DOCUMENT_SERVER_URL = service.origin;
  });
  after(async () => service?.close());

  test("shows what a key press opened without waiting for the pointer: the shortcut sheet", async () => {
    for (const run of [1, 2]) {
      const app = await startDirectly(`keys ${run}`);
      try {
        await waitForWorkspace();
        await sleep(5000);
        const [window] = viewableWindowsTitled("Tessary-App");
        execFileSync("xdotool", ["windowactivate", "--sync", window]);
        execFileSync("xdotool", ["key", "question"]);
        // The sheet's white card stands in the middle of the view, where the sky was. On a busy machine the
        // page may take seconds to load the sheet and answer the key; a stale picture never shows it without
        // the pointer, which stays where it is.
        const card = () => nearColour(pixelAt(grabScreen(join(shots, `shortcut-sheet-${run}-waiting.png`)), 700, 140), WHITE, 12);
        await waitFor(card, { timeout: 30000, interval: 1000, what: `the shortcut sheet on screen (start ${run})` }).catch(() => {});
        // The sheet's backdrop dims the sky, so the picture is compared with a redraw without looking for it.
        const { before, changed } = await pictureBeforeAndAfterRedraw(shots, `shortcut-sheet-${run}`, { interval: 3000 });
        assert.ok(changed <= AGREEING_SHARE, `start ${run}: ${(changed * 100).toFixed(2)} % of the screen changed when the page drew again (${before})`);
        assert.ok(nearColour(pixelAt(before, 700, 140), WHITE, 12), `start ${run}: no shortcut sheet on screen (${before})`);
      } finally {
        await app.stop();
      }
    }
  });

  describe("through a session of changes", () => {
    let driver, session;
    const byText = (selector, text) =>
      `[...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => e.textContent.trim() === ${JSON.stringify(text)})`;
    // A script's click, so that the pointer stays over the sky and no input asks for a frame.
    const clickOn = (selector, text) =>
      waitFor(() => session.execute(`const e = ${byText(selector, text)}; if (!e) return false; e.click(); return true;`), {
        timeout: 20000,
        what: `${text} to click`,
      });
    const titleBar = (title) =>
      `[...document.querySelectorAll("div[data-drag-area]")].map((a) => a.parentElement).find((b) => b.textContent.includes(${JSON.stringify(title)}))`;
    const titles = () => session.execute(`return [...document.querySelectorAll("span")].map((s) => s.textContent.trim())`);
    // Every title bar on screen is drawn where the page lays it out: white at its centre. The page starts
    // below the menu bar while the window is out of full screen.
    async function assertTitleBarsDrawn(label, picture) {
      const bars = await session.execute(`
        const top = outerHeight - innerHeight;
        return [...document.querySelectorAll("div[data-drag-area]")].map((area) => area.parentElement.getBoundingClientRect())
          .filter((r) => r.width > 20 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight - 120)
          .map((r) => ({ x: Math.round(r.left + r.width / 2), y: top + Math.round(r.top + r.height / 2) }));`);
      assert.ok(bars.length > 0, `${label}: no title bar on screen`);
      for (const { x, y } of bars) assert.ok(nearColour(pixelAt(picture, x, y), WHITE, 12), `${label}: no title bar drawn at ${x},${y} (${picture})`);
    }
    async function check(label, theme) {
      await assertTitleBarsDrawn(label, await assertAgrees(label, theme));
    }
    const pinch = (button) => execFileSync("xdotool", ["keydown", "ctrl", "click", String(button), "keyup", "ctrl"]);

    async function startSession() {
      driver = await startDriver(home.env);
      session = await driver.newSession(binary);
      // The scene publishes its read-only probe when it mounts after the splash, if asked for by then.
      await session.execute("window.__TESSARY_TEST__ = true");
      execFileSync("xdotool", ["mousemove", String(SKY_POINT.x), String(SKY_POINT.y)]);
      await waitForWorkspace();
      await sleep(5000);
    }
    before(startSession);
    after(async () => driver?.stop());

    // First, while the initial portal stands straight ahead of the camera with nothing in between.
    test("entering a portal and leaving it", async () => {
      const [id] = viewableWindowsTitled("Tessary-App");
      execFileSync("xdotool", ["windowfocus", id, "mousemove", String(SKY_POINT.x), String(SKY_POINT.y + 200)]);
      // One pinch step at a time, each glide left to end (the camera's depth still) before the next.
      const depth = () => session.execute("return window.__TESSARY_TEST_PROBE__.camera().z");
      async function pinchUntil(button, title, what) {
        for (let step = 0; step < 12 && !(await titles()).includes(title); step++) {
          pinch(button);
          let last = NaN;
          await waitFor(async () => last === (last = await depth()), { timeout: 30000, interval: 700, what: "the glide to end" });
        }
        assert.ok((await titles()).includes(title), what);
      }
      await pinchUntil(4, "App - 1", "the portal was not entered");
      await check("in the portal");
      await pinchUntil(5, "Income Statement 2", "the portal was not left");
      await check("out of the portal");
    });

    test("a window opened from the launcher, then resized", async () => {
      await clickOn("button", "Launch");
      await clickOn("li", "Only Office - Document");
      await waitFor(() => session.execute(`return document.querySelector("iframe[src*='fileName=']") !== null`), {
        timeout: 30000,
        what: "the new document's window",
      });
      await check("opened");

      // The right edge of App - 2, dragged outwards with the real pointer.
      const edge = await session.execute(`
        const r = ${titleBar("App - 2")}.getBoundingClientRect();
        return { x: Math.round(r.right + 3), y: Math.round(r.bottom + 40) };`);
      execFileSync("xdotool", ["mousemove", String(edge.x), String(edge.y), "mousedown", "1"]);
      for (let step = 1; step <= 4; step++) {
        execFileSync("xdotool", ["mousemove", String(edge.x + step * 15), String(edge.y)]);
        await sleep(300);
      }
      execFileSync("xdotool", ["mouseup", "1"]);
      await check("resized");
    });

    test("closing a window", async () => {
      await session.execute(`${titleBar("App - 2")}.querySelector("button[aria-label='Close']").click();`);
      await waitFor(async () => !(await titles()).includes("App - 2"), { what: "App - 2 to close" });
      await check("closed");
    });

    test("leaving and re-entering full screen", async () => {
      const [id] = viewableWindowsTitled("Tessary-App");
      execFileSync("xdotool", ["windowfocus", id, "key", "F11"]);
      await check("windowed");
      execFileSync("xdotool", ["windowfocus", id, "key", "F11"]);
      await check("full screen again");
    });

    // A modal dialog over the page: the case that needs the scene's second settling frame.
    test("leaving full screen with a dialog open", async () => {
      const [id] = viewableWindowsTitled("Tessary-App");
      execFileSync("xdotool", ["windowfocus", id, "key", "question"]);
      await waitFor(() => session.execute(`return document.querySelector("dialog[open]") !== null`), { what: "the shortcut sheet" });
      execFileSync("xdotool", ["windowfocus", id, "key", "F11"]);
      const { before, changed } = await pictureBeforeAndAfterRedraw(shots, "windowed-with-dialog");
      assert.ok(changed <= AGREEING_SHARE, `windowed with a dialog: ${(changed * 100).toFixed(2)} % of the screen changed when the page drew again (${before})`);
      execFileSync("xdotool", ["windowfocus", id, "key", "Escape", "F11"]);
      await check("full screen after the dialog");
    });

    test("a theme change", async () => {
      await clickOn("button", "Theme");
      await clickOn("[role=menuitem]", "Dark");
      await clickOn("button", "Theme");
      await check("dark", "dark");
      await clickOn("button", "Theme");
      await clickOn("[role=menuitem]", "Light");
      await clickOn("button", "Theme");
      await check("light again");
    });

    test("a restart with remembered windows", async () => {
      await driver.stop();
      await startSession();
      await waitFor(async () => (await titles()).includes("new.docx"), { timeout: 30000, what: "the remembered document window" });
      await check("restarted");
    });
  });
});
