import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App } from "./harness/app";
import { cameraBecomes, cameraOf, runFrames, settleStart, waitForScene } from "./harness/scene";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const framesDrawn = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
/** What a screen reader says of the focused element. */
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.textContent?.trim() ?? null);
const activeKey = async (page: Page) => {
  const s = await state(page);
  return s.windows3d.workspaces[s.windows3d.activeWS].activeWindowKey;
};

describe("the workspace from the keyboard", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: Parameters<typeof openApp>[0] = {}) {
    app = await openApp({ probe: true, fakeClock: true, ...options });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000); // the start's delayed placements and record writes
    await runFrames(page, 2);
    return page;
  }

  it("arrows pan by a wheel step, Shift+arrows by five, and each draws only the frames its move needs", async () => {
    const page = await start();
    const from = await cameraOf(page);
    const idle = await framesDrawn(page);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(idle);

    await page.keyboard.press("ArrowRight");
    await cameraBecomes(page, (p) => p.x === from.x + 1);
    await page.keyboard.press("Shift+ArrowUp");
    await cameraBecomes(page, (p) => p.y === from.y + 5);
    await runFrames(page, 5);
    const afterPans = await framesDrawn(page);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(afterPans);
  });

  it("+ and - step in depth through the pinch's zoom target and glide", async () => {
    const page = await start();
    const z = (await cameraOf(page)).z;
    await page.keyboard.press("+");
    await expect.poll(async () => (await state(page)).navigation.isCameraMove).toBe("forward");
    await runFrames(page, 2);
    const gliding = (await cameraOf(page)).z;
    expect(gliding).toBeLessThan(z);
    await runFrames(page, 1);
    expect((await cameraOf(page)).z).toBeLessThan(gliding);
    await page.keyboard.press("PageDown");
    await expect.poll(async () => (await state(page)).navigation.isCameraMove).toBe("backward");
  });

  it("Tab walks the windows in reading order, each becoming active, then goes on to the toolbar", async () => {
    const page = await start();
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("App - 2, window 1 of 2");
    expect(await activeKey(page)).toBe(1);
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("New Portal, portal");
    expect(await activeKey(page)).toBe(2);
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-current"))).toBe("true");
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("Demo");
    await page.keyboard.press("Shift+Tab");
    expect(await focusedName(page)).toBe("New Portal, portal");
  });
});
