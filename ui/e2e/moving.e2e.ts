import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { WindowRecord } from "../store";
import { UNIT_SCALE as US } from "../store/units";
import { openApp, type App } from "./harness/app";
import { cameraOf, runFrames, settleStart, waitForScene } from "./harness/scene";

const VIEW = { width: 1280, height: 800 };
const TAN_HALF_FOV = Math.tan((35 * Math.PI) / 180);

const windowsOf = (page: Page): Promise<WindowRecord[]> =>
  page.evaluate(() => {
    const s = window.__TESSARY_TEST_PROBE__!.state();
    return s.windows3d.workspaces[s.windows3d.activeWS].windows;
  });
const recordOf = async (page: Page, title: string) => (await windowsOf(page)).find((w) => w.title === title)!;
const planeDatas = (page: Page): Promise<WindowRecord[]> =>
  page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().settings.params.planeDatas);

/** Page position of a scene point, for the camera as it stands (it looks straight down -z). */
async function toScreen(page: Page, p: { x: number; y: number; z: number }) {
  const c = await cameraOf(page);
  const d = c.z - p.z;
  const ndcX = (p.x - c.x) / (d * TAN_HALF_FOV * (VIEW.width / VIEW.height));
  const ndcY = (p.y - c.y) / (d * TAN_HALF_FOV);
  return { x: ((ndcX + 1) / 2) * VIEW.width, y: ((1 - ndcY) / 2) * VIEW.height };
}

const dragArea = (page: Page, title: string) =>
  page.locator(`xpath=//span[normalize-space()='${title}']/ancestor::div[./div[@data-drag-area]][1]/div[@data-drag-area]`);

async function dragAreaCentre(page: Page, title: string) {
  const box = (await dragArea(page, title).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function drag(page: Page, from: { x: number; y: number }, by: { x: number; y: number }) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 4; i++) {
    await page.mouse.move(from.x + (by.x * i) / 4, from.y + (by.y * i) / 4);
    await runFrames(page);
  }
  await page.mouse.up();
  await runFrames(page, 2);
}

describe("moving windows in the page", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(storedSettings?: string) {
    app = await openApp({ probe: true, fakeClock: true, storedSettings, viewport: VIEW });
    await waitForScene(app.page);
    await settleStart(app.page);
    await app.page.clock.fastForward(200);
    await runFrames(app.page, 2);
    return app.page;
  }

  it("a title-bar drag moves the window across the view and remembers it on release; a Control drag moves it in depth, and only while Control is held", async () => {
    const page = await start();
    const before = await recordOf(page, "App - 2");
    await drag(page, await dragAreaCentre(page, "App - 2"), { x: 120, y: 0 });
    const moved = await recordOf(page, "App - 2");
    expect(moved.position.x).toBeGreaterThan(before.position.x + 0.5);
    expect(moved.position.z).toBe(before.position.z);
    const remembered = (await planeDatas(page)).find((e) => e.workspaceKey === moved.workspaceKey && e.workspaceId === 0);
    expect(remembered?.position).toEqual(moved.position);

    await page.keyboard.down("Control");
    await drag(page, await dragAreaCentre(page, "App - 2"), { x: 0, y: 20 }); // down: nearer
    await page.keyboard.up("Control");
    const nearer = await recordOf(page, "App - 2");
    expect(nearer.position.z).toBeCloseTo(moved.position.z + 2, 6);

    // A Control key-up lost to a focus change: the page saw the key go down and never come up.
    await page.evaluate(() => window.dispatchEvent(new KeyboardEvent("keydown", { key: "Control", ctrlKey: true })));
    await drag(page, await dragAreaCentre(page, "App - 2"), { x: -200, y: 20 });
    const across = await recordOf(page, "App - 2");
    expect(across.position.z).toBe(nearer.position.z);
    expect(across.position.x).toBeLessThan(nearer.position.x - 0.5);
  });

  it("dragging the scene over the windows selects no text", async () => {
    const page = await start();
    const title = (await page.locator("xpath=//span[normalize-space()='App - 2']").boundingBox())!;
    const from = { x: VIEW.width - 80, y: 100 }; // empty space in the scene
    await drag(page, from, { x: title.x + title.width / 2 - from.x, y: title.y + title.height / 2 - from.y });
    expect(await page.evaluate(() => document.getSelection()!.toString())).toBe("");
  });

  it("a window dragged to the right edge scrolls the camera and comes along, its overlays above the canvas meanwhile", async () => {
    const page = await start();
    const before = await recordOf(page, "App - 2");
    const cameraBefore = await cameraOf(page);
    const from = await dragAreaCentre(page, "App - 2");
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(VIEW.width - 5, from.y);
    await runFrames(page, 6);
    // The title bar's overlay stacks above the canvas while its level is the higher.
    const stacking = () =>
      dragArea(page, "App - 2").evaluate((area) => {
        let overlay = area as HTMLElement;
        while (!overlay.style.zIndex && overlay.parentElement) overlay = overlay.parentElement;
        return Number(overlay.style.zIndex) - Number(document.querySelector("canvas")!.style.zIndex);
      });
    expect(await stacking()).toBeGreaterThan(0);
    expect((await cameraOf(page)).x).toBeGreaterThan(cameraBefore.x + 0.2);
    expect((await recordOf(page, "App - 2")).position.x).toBeGreaterThan(before.position.x + 0.2);

    await page.mouse.up();
    await page.mouse.move(VIEW.width / 2, VIEW.height / 2);
    await runFrames(page, 3);
    expect(await stacking()).toBeLessThan(0);
  });

  it("a resize from the right edge keeps the left edge, and its size survives closing another window and a reload", async () => {
    const page = await start();
    const portal = await recordOf(page, "Work Space - 2");
    const width = VIEW.width / US;
    const height = (100 + VIEW.height) / US;
    const handle = await toScreen(page, { x: portal.position.x + width / 2, y: portal.position.y - height / 2, z: portal.position.z });
    await drag(page, handle, { x: 60, y: 0 });
    await page.clock.fastForward(20);
    const resized = await recordOf(page, "Work Space - 2");
    expect(resized.args[0]).toBeGreaterThan(width + 0.1);
    expect(resized.position.x - resized.args[0] / 2).toBeCloseTo(portal.position.x - width / 2, 2);

    // Close App - 2 at once, within the save's delay: the portal is renumbered meanwhile.
    const close = page.locator(
      "xpath=//span[normalize-space()='App - 2']/ancestor::div[.//button[@aria-label='Close']][1]//button[@aria-label='Close']",
    );
    const box = (await close.boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.clock.fastForward(300);
    await expect.poll(async () => (await windowsOf(page)).map((w) => w.title)).not.toContain("App - 2");

    await page.reload();
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(200);
    expect((await recordOf(page, "Work Space - 2")).args[0]).toBeCloseTo(resized.args[0], 6);
  });

  it("a new default height moves every window but the Dev Settings windows", async () => {
    const page = await start(JSON.stringify({ defaultWinPosition: { y: 7, z: -6 } }));
    const windows = await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().windows3d.workspaces);
    for (const [index, ws] of windows.entries()) {
      for (const w of ws.windows) {
        if (w.name === "settings") expect(w.position.y).not.toBe(7);
        else expect(w.position).toMatchObject({ y: 7, z: index === 0 ? -1 : -6 });
      }
    }
  });
});
