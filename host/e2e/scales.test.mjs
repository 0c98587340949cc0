// The real window's picture at the display scales people use: a whole scale of 2 (GDK_SCALE, most laptops)
// and 1.5, which WebKitGTK takes from the font resolution (GDK_DPI_SCALE, as from Xft.dpi) and applies as the
// page's zoom. Each runs on a screen of its own and shares one start of the application among its checks: the
// still picture is the one the page draws again, every title bar is drawn where its box is, and text is drawn
// at the screen's resolution, not enlarged.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome, DOCKER_SET_UP } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { nearColour, pictureBeforeAndAfterRedraw, pixelAt, SKY_POINT } from "./support/screen.mjs";
import { startScaledScreen } from "./support/scaled_screen.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";
import { AGREEING_SHARE, SKY, WHITE, windowPicture } from "./support/window_picture.mjs";

// The shared display is leased all the same: the file's load stays one file's, beside one other.
await leaseDisplay();

const binary = process.env.TESSARY_APP;
// At 2 the page has the room it has at scale 1. At 1.5 the page is 853⅓ × 533⅓ CSS pixels, as on a common
// 2560 × 1440 screen at that scale (1706⅔ × 960): a page size that is no whole number of pixels is what put
// the title bars out of place.
const SCALES = [
  { label: "scale 2", scale: 2, screen: [2560, 1600], env: { GDK_SCALE: "2" } },
  { label: "scale 1.5", scale: 1.5, screen: [1280, 800], env: { GDK_DPI_SCALE: "1.5" } },
];

// Of the pixels of a label's glyphs (the background left out), the share that is neither the text's colour
// nor the background: the glyphs' soft edges. Text drawn at the screen's resolution keeps its edges about one
// pixel wide however large it is drawn; text drawn small and enlarged has edges as wide as the scale, and
// little of the text's own colour left.
function softEdgeShare(picture, { x, y, width, height }) {
  const grey = execFileSync("convert", [picture, "-crop", `${width}x${height}+${x}+${y}`, "-colorspace", "Gray", "-depth", "8", "gray:-"]);
  const darkest = Math.min(...grey);
  const lightest = Math.max(...grey);
  const ink = darkest + (lightest - darkest) * 0.25;
  const background = lightest - (lightest - darkest) * 0.1;
  let inked = 0;
  let soft = 0;
  for (const value of grey) {
    if (value <= ink) inked++;
    else if (value < background) soft++;
  }
  return soft / (inked + soft);
}
// Labels of the toolbar at scale 1 come to about two thirds; enlarged ones to far more.
const MOST_SOFT_EDGES = 0.6;

for (const { label, scale, screen: [width, height], env } of SCALES) {
  describe(`the real window's picture at ${label}`, { timeout: 300000 }, () => {
    const home = appHome(`scale-${scale}`, { standIns: { docker: DOCKER_SET_UP } });
    const { shots } = windowPicture(binary, home);
    let screen, driver, session;
    const toScreen = (value) => Math.round(value * scale);
    const sky = { x: toScreen(SKY_POINT.x), y: toScreen(SKY_POINT.y) };

    before(async () => {
      screen = await startScaledScreen(width, height);
      driver = await startDriver({ ...home.env, ...env, DISPLAY: screen.display });
      session = await driver.newSession(binary);
      execFileSync("xdotool", ["mousemove", String(sky.x), String(sky.y)]);
      await waitFor(() => session.execute(`return document.querySelectorAll("div[data-drag-area]").length > 1`), {
        timeout: 90000,
        interval: 1000,
        what: "the workspace's windows",
      });
      // The splash's requests settle, as in the test at scale 1.
      await sleep(5000);
    });
    after(async () => {
      await driver?.stop();
      await screen?.stop();
    });

    // Every title bar on screen is drawn where the page lays it out: white at its centre. The page starts
    // below the menu bar while the window is out of full screen.
    async function check(step) {
      const { before, changed } = await pictureBeforeAndAfterRedraw(shots, `${scale}-${step}`, {}, sky);
      assert.ok(changed <= AGREEING_SHARE, `${step}: ${(changed * 100).toFixed(2)} % of the screen changed when the page drew again (${before})`);
      assert.ok(nearColour(pixelAt(before, sky.x, sky.y), SKY.light), `${step}: no sky at the top (${before})`);
      const { top, bars } = await session.execute(`
        return {
          // The window's sizes are the toolkit's pixels, which the page's zoom does not scale.
          top: (outerHeight - visualViewport.height * outerWidth / visualViewport.width) * devicePixelRatio,
          bars: [...document.querySelectorAll("div[data-drag-area]")].map((area) => area.parentElement.getBoundingClientRect())
            .filter((r) => r.width > 20 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight - 120)
            .map((r) => ({ x: r.left + r.width / 2, y: r.top + r.height / 2 })),
        };`);
      assert.ok(bars.length > 0, `${step}: no title bar on screen`);
      for (const bar of bars) {
        const [x, y] = [toScreen(bar.x), Math.round(top) + toScreen(bar.y)];
        assert.ok(nearColour(pixelAt(before, x, y), WHITE, 12), `${step}: no title bar drawn at ${x},${y} (${before})`);
      }
      return before;
    }

    test("the page is drawn at the scale", async () => {
      const zoom = await session.execute("return devicePixelRatio * outerWidth / visualViewport.width");
      assert.ok(Math.abs(zoom - scale) < 0.01, `one pixel of the page is ${zoom} pixels of the screen`);
    });

    test("in full screen: title bars in place, nothing stale, crisp text", async () => {
      const picture = await check("full screen");
      const box = await session.execute(`
        const label = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Launch");
        const range = document.createRange();
        range.selectNodeContents(label);
        const text = [...range.getClientRects()].at(-1);
        return { x: text.left, y: text.top, width: text.width, height: text.height };`);
      const region = { x: toScreen(box.x), y: toScreen(box.y), width: toScreen(box.width), height: toScreen(box.height) };
      const share = softEdgeShare(picture, region);
      assert.ok(share <= MOST_SOFT_EDGES, `the toolbar's label looks enlarged: ${(share * 100).toFixed(0)} % of its glyphs' pixels are soft edges (${picture} at ${JSON.stringify(region)})`);
    });

    // Known to fail for now, and reported as such: leaving full screen at a scale other than 1 can leave on screen
    // the full-screen picture one menu bar lower (a grey band under the menu bar, the toolbar cut off) until the
    // page draws again. Since a resize books the settling frames it passes on a calm machine, not yet on a busy
    // one. At scale 1 the same step passes (visual.test.mjs).
    test("out of full screen and back", { todo: "the picture after leaving full screen at a scale can be stale on a busy machine" }, async () => {
      const [id] = viewableWindowsTitled("Tessary-App");
      execFileSync("xdotool", ["windowfocus", id, "key", "F11"]);
      await check("windowed");
      execFileSync("xdotool", ["windowfocus", id, "key", "F11"]);
      await check("full screen again");
    });
  });
}
