import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App, type AppOptions } from "./harness/app";
import { runFrames, settleStart, waitForScene } from "./harness/scene";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const storedItem = (page: Page, key: string) => page.evaluate((key) => localStorage.getItem(key), key);
const stored = async (page: Page) => JSON.parse((await storedItem(page, "settings")) ?? "{}");
const storedApp2 = async (page: Page) =>
  ((await stored(page)).planeDatas ?? []).find((r: { workspaceKey: number }) => r.workspaceKey === 2)?.position;
const app2 = async (page: Page) => (await state(page)).windows3d.workspaces[0].windows[1];
const notices = (page: Page) => page.getByRole("status", { name: "Notices" }).textContent();

describe("the stored layout", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openApp({ probe: true, fakeClock: true, ...options });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000); // the start's delayed placements and record writes
    await runFrames(page, 2);
    return page;
  }

  async function restart(page: Page) {
    await page.reload();
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000);
    await runFrames(page, 2);
  }

  it("stores a moved window within 300 ms without a settings write, and at once when the page goes", async () => {
    const page = await start();
    await page.keyboard.press("Tab"); // App - 2
    const start2 = (await app2(page)).position;

    await page.keyboard.press("Alt+ArrowRight");
    const moved = { ...start2, x: start2.x + 0.25 };
    expect(await storedApp2(page)).not.toEqual(moved);
    await page.clock.runFor(300);
    expect(await storedApp2(page)).toEqual(moved);
    await page.clock.runFor(400);
    await restart(page);
    expect((await app2(page)).position).toEqual(moved);

    // Gone before the delay ends: the page's going stores it.
    await page.keyboard.press("Tab");
    await page.keyboard.press("Alt+ArrowUp");
    await restart(page);
    expect((await app2(page)).position).toEqual({ ...moved, y: moved.y + 0.25 });
  });

  const good = JSON.stringify({ theme: "dark", titleFontSize: 30 });
  it.each([
    ["a truncated record gives way to the last good copy", good.slice(0, 20), good, "dark", "restored from the last good copy"],
    ["with both copies damaged the start takes the defaults", "", "{\"theme", "light", "started with the default layout"],
  ])("%s, says so and keeps the damaged text", async (_case, damaged, previous, theme, notice) => {
    const page = await start({ storedItems: { settings: damaged, "settings.previous": previous } });
    expect((await state(page)).settings.params.theme).toBe(theme);
    expect(await notices(page)).toContain(notice);
    expect(await storedItem(page, "settings.damaged")).toBe(damaged);
    expect((await stored(page)).theme).toBe(theme);
  });
});
