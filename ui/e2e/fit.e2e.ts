import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { UNIT_SCALE } from "../store/units";
import { openApp, type App } from "./harness/app";
import { cameraOf, passSettling, runFrames, settleStart, waitForScene } from "./harness/scene";

// Where windows, the toolbar and the resize handles land on screen, and what the wheel over the
// page's own popups moves.

const VIEW = { width: 1280, height: 800 };
const TAN_HALF_FOV = Math.tan((35 * Math.PI) / 180);
const APP_2 = "0:2";
const START_PORTAL = "0:1";
const DEV_SETTINGS = "0:3";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const shownIds = async (page: Page) => {
  const s = await state(page);
  return s.windows3d.workspaces[s.windows3d.activeWS].windows.filter((w) => w.show).map((w) => w.id);
};

/**
 * A window as drawn: its title bar's box on screen, and the screen pixels one of its CSS pixels covers
 * (the title bar is laid out at the window's pixel width and drawn in 3D).
 */
async function drawn(page: Page, id: string) {
  const { sizes } = (await state(page)).windows3d;
  const bar = await page.evaluate((id) => {
    const element = document.querySelector<HTMLElement>(`[data-window="${id}"]:not([data-window-body])`)!;
    const r = element.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, laidOut: element.offsetWidth };
  }, id);
  const scale = (bar.right - bar.left) / bar.laidOut;
  return { ...bar, scale, windowBottom: bar.top + scale * (100 + sizes[id].height) };
}

/** Page position of a scene point, for the camera as it stands (it looks straight down -z). */
async function toScreen(page: Page, p: { x: number; y: number; z: number }) {
  const c = await cameraOf(page);
  const d = c.z - p.z;
  const ndcX = (p.x - c.x) / (d * TAN_HALF_FOV * (VIEW.width / VIEW.height));
  const ndcY = (p.y - c.y) / (d * TAN_HALF_FOV);
  return { x: ((ndcX + 1) / 2) * VIEW.width, y: ((1 - ndcY) / 2) * VIEW.height };
}

// Software WebGL on a shared machine: each case runs the start and many frames.
describe("fitting the view", { timeout: 300_000 }, () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(viewport = VIEW) {
    app = await openApp({ probe: true, fakeClock: true, viewport, answers: { fetch_latest: { value: "0.0.25" } } });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000); // the start's delayed placements and record writes
    await runFrames(page, 2);
    await passSettling(page);
    return page;
  }

  /** Presses keys with the window's readable group focused, then lets the camera's glide end. */
  async function pressOn(page: Page, id: string, ...keys: string[]) {
    for (const key of keys) {
      await page.locator(`[data-window-group="${id}"]`).focus();
      await page.keyboard.press(key);
      await runFrames(page, 2);
    }
    await runFrames(page, 40);
    await passSettling(page);
  }

  /** Developer mode by a triple click on Settings, then Dev Mode shows the Dev Settings window. */
  async function openDevSettings(page: Page) {
    await page.getByRole("button", { name: "Settings" }).click({ clickCount: 3 });
    await page.getByRole("button", { name: "DevMod" }).click();
    await runFrames(page, 2);
    await page.clock.fastForward(200);
    await runFrames(page, 2);
  }

  const toolbarTop = async (page: Page) => (await page.getByRole("toolbar").boundingBox())!.y;

  it.each([
    ["the launcher's list", (page: Page) => page.getByRole("button", { name: "Launch" }).click(), (page: Page) => page.getByRole("listbox", { name: "Apps" })],
    ["the shortcut sheet", (page: Page) => page.getByRole("button", { name: "Keys" }).click(), (page: Page) => page.getByRole("group", { name: "Shortcuts" })],
  ])("the wheel over %s scrolls it and leaves the camera where it is", async (_, open, scroller) => {
    const page = await start();
    await open(page);
    await runFrames(page, 2);
    const camera = await cameraOf(page);
    const box = (await scroller(page).boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, 200);
    await expect.poll(() => scroller(page).evaluate((element) => element.scrollTop)).toBeGreaterThan(0);
    await runFrames(page, 10);
    expect(await cameraOf(page)).toEqual(camera);
  });

  it("Shift+1 fits every window into the view above the toolbar", async () => {
    const page = await start();
    for (let i = 0; i < 3; i++) await page.keyboard.press("Shift+ArrowDown");
    await runFrames(page, 5);
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.keyboard.press("Shift+!");
    await runFrames(page, 40);
    await passSettling(page);
    const top = await toolbarTop(page);
    for (const id of await shownIds(page)) {
      const w = await drawn(page, id);
      expect({ id, top: w.top >= 0, left: w.left >= 0, right: w.right <= VIEW.width }).toEqual({ id, top: true, left: true, right: true });
      expect(w.windowBottom, id).toBeLessThanOrEqual(top);
    }
  });

  it.each([
    [480, false],
    [1280, true],
  ])("at %i pixels wide every toolbar button lies inside the window, none overlapping (labels shown: %s)", async (width, labels) => {
    const page = await start({ width, height: 800 });
    await page.getByRole("button", { name: "Settings" }).click({ clickCount: 3 }); // adds Dev Mode: the most buttons
    await runFrames(page, 2);
    const buttons = page.locator('[role="toolbar"] > button, [role="toolbar"] > * > button');
    expect(await buttons.count()).toBeGreaterThanOrEqual(8);
    const boxes = await Promise.all((await buttons.all()).map(async (b) => ({ name: await b.getAttribute("aria-label") ?? await b.textContent(), ...(await b.boundingBox())! })));
    for (const b of boxes) {
      expect({ name: b.name, inside: b.x >= 0 && b.x + b.width <= width && b.y >= 0 && b.y + b.height <= 800 }).toEqual({ name: b.name, inside: true });
    }
    for (const [i, a] of boxes.entries()) {
      for (const b of boxes.slice(i + 1)) {
        const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        expect({ a: a.name, b: b.name, apart }).toEqual({ a: a.name, b: b.name, apart: true });
      }
    }
    // Hidden labels still name their buttons.
    expect(await page.getByRole("button", { name: "Home", exact: true }).isVisible()).toBe(true);
    expect(await page.getByText("Home", { exact: true }).evaluate((label) => label.getBoundingClientRect().width > 1)).toBe(labels);
  });

  it("a resize handle is an 8-pixel band straddling the edge, and a press on it selects no text", async () => {
    const page = await start();
    await pressOn(page, START_PORTAL, "Shift+@");
    const portal = (await state(page)).windows3d.workspaces[0].windows.find((w) => w.id === START_PORTAL)!;
    const size = (await state(page)).windows3d.sizes[START_PORTAL];
    const [w, h] = [size.width / UNIT_SCALE, (100 + size.height) / UNIT_SCALE];
    const right = await toScreen(page, { x: portal.position.x + w / 2, y: portal.position.y - h / 2, z: portal.position.z });
    const bottom = await toScreen(page, { x: portal.position.x, y: portal.position.y - h, z: portal.position.z });
    const cursorAt = async (x: number, y: number) => {
      await page.mouse.move(640, 20);
      await page.mouse.move(x, y);
      return page.evaluate(() => document.body.style.cursor);
    };
    const cases: [string, number, number, string][] = [
      ["3 px outside the right edge", right.x + 3, right.y, "ew-resize"],
      ["3 px inside the right edge", right.x - 3, right.y, "ew-resize"],
      ["6 px outside the right edge", right.x + 6, right.y, "auto"],
      ["6 px inside the right edge", right.x - 6, right.y, "auto"],
      ["3 px above the bottom edge", bottom.x, bottom.y - 3, "ns-resize"],
      ["3 px below the bottom edge", bottom.x, bottom.y + 3, "ns-resize"],
    ];
    for (const [where, x, y, cursor] of cases) expect({ where, cursor: await cursorAt(x, y) }).toEqual({ where, cursor });

    // A press on the top edge over App - 2's title, dragged along it, resizes and selects nothing.
    await pressOn(page, APP_2, "Shift+@");
    const title = (await page.locator(`[data-window="${APP_2}"]:not([data-window-body])`).getByText("App - 2").boundingBox())!;
    const bar = await drawn(page, APP_2);
    expect(await cursorAt(title.x + 2, bar.top + 2)).toBe("ns-resize");
    await page.mouse.down();
    for (let i = 1; i <= 4; i++) {
      await page.mouse.move(title.x + 2 + 15 * i, bar.top + 2 - 3 * i);
      await runFrames(page);
    }
    await page.mouse.up();
    await runFrames(page, 2);
    expect(await page.evaluate(() => window.getSelection()?.toString())).toBe("");
    expect((await state(page)).windows3d.sizes[APP_2].height).toBeGreaterThan(VIEW.height);
  });

  describe("reading distance", () => {
    /** Shrinks the window to the smallest size by its keys, so that it fits the view at actual size. */
    async function shrink(page: Page, id: string) {
      await pressOn(page, id, ...Array<string>(6).fill("Alt+Shift+ArrowLeft"), ...Array<string>(6).fill("Alt+Shift+ArrowUp"));
      expect((await state(page)).windows3d.sizes[id]).toEqual({ width: 1000, height: 500 });
    }

    it.each([
      ["Shift+0 on a window that fits shows it at actual size", APP_2, true, "Shift+)", [0.98, 1.02]],
      ["Shift+0 on a window too large for that shows it whole, as near as fits", APP_2, false, "Shift+)", [0.5, 0.9]],
      ["Shift+2 on Dev Settings stops at actual size", DEV_SETTINGS, true, "Shift+@", [0.98, 1.02]],
      ["Shift+2 on another window stops at the portal's entry reach", APP_2, true, "Shift+@", [0.2, 0.5]],
    ] as const)("%s, centred above the toolbar", async (_, id, small, key, [least, most]) => {
      const page = await start();
      if (id === DEV_SETTINGS) await openDevSettings(page);
      if (small) await shrink(page, id);
      await pressOn(page, id, key);
      const w = await drawn(page, id);
      expect(w.scale).toBeGreaterThanOrEqual(least);
      expect(w.scale).toBeLessThanOrEqual(most);
      expect(Math.abs((w.left + w.right) / 2 - VIEW.width / 2)).toBeLessThan(4);
      expect(w.top).toBeGreaterThanOrEqual(0);
      expect(w.windowBottom).toBeLessThanOrEqual(await toolbarTop(page));
    });
  });
});
