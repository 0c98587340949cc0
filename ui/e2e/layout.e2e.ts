import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { App, AppOptions } from "./harness/app";
import { runFrames, settleStart, waitForScene } from "./harness/scene";
import { chooseApp, openWorkspace } from "./harness/workspace";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const storedItem = (page: Page, key: string) => page.evaluate((key) => localStorage.getItem(key), key);
const stored = async (page: Page) => JSON.parse((await storedItem(page, "settings")) ?? "{}");
const storedApp2 = async (page: Page) =>
  ((await stored(page)).planeDatas ?? []).find((r: { workspaceKey: number }) => r.workspaceKey === 2)?.position;
const app2 = async (page: Page) => (await state(page)).windows3d.workspaces[0].windows[1];
const notices = (page: Page) => page.getByRole("region", { name: "Notices" }).textContent();

describe("the stored layout", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openWorkspace(options);
    const { page } = app;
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

  describe("undo", () => {
    const windows = async (page: Page) => (await state(page)).windows3d.workspaces[0].windows;
    const titles = async (page: Page) => (await windows(page)).map((w) => w.title);
    const width2 = (page: Page) => page.evaluate(() => (document.querySelector('[data-window="0:2"]') as HTMLElement).offsetWidth);
    /** Presses the keys with the workspace itself focused, as after a click into the scene. */
    async function press(page: Page, keys: string) {
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
      await page.keyboard.press(keys);
      await runFrames(page, 2);
      await page.clock.fastForward(200);
      await runFrames(page, 2);
    }

    it("takes back and redoes moves, depth, a resize, a border colour, a close and an open; Control+Shift+T reopens", async () => {
      const page = await start();
      const before = await windows(page);
      const cases: [string, () => Promise<void>, (now: Awaited<ReturnType<typeof windows>>) => unknown][] = [
        // The drawn width: a record's size may lag behind it until a first resize.
        ["move across", () => page.keyboard.press("Alt+ArrowRight"), (w) => w[1].position.x],
        ["move in depth", () => page.keyboard.press("Alt+PageUp"), (w) => w[1].position.z],
        ["resize", () => page.keyboard.press("Alt+Shift+ArrowRight"), () => width2(page)],
        [
          "border colour",
          async () => {
            const palette = page.locator(
              "xpath=//span[normalize-space()='App - 2']/ancestor::div[.//button[@aria-label='Border colour']][1]//button[@aria-label='Border colour']",
            );
            await palette.focus();
            await page.keyboard.press("Enter");
            // The picker is a chunk of its own, loaded on first use; it takes the keys once it has the focus.
            await expect
              .poll(() => page.evaluate(() => document.activeElement?.closest("[aria-label='Border colour picker']") !== null))
              .toBe(true);
            for (let i = 0; i < 5; i++) await page.keyboard.press("ArrowRight");
            await page.keyboard.press("Escape");
          },
          (w) => w[1].borderColor,
        ],
        ["close", () => page.keyboard.press("Delete"), (w) => w.map((x) => x.title)],
      ];
      for (const [name, change, seen] of cases) {
        const was = await seen(await windows(page));
        await page.keyboard.press("Tab"); // App - 2
        await change();
        await runFrames(page, 2);
        await page.clock.fastForward(200);
        await runFrames(page, 2);
        const changed = await seen(await windows(page));
        expect({ name, changed }).not.toEqual({ name, changed: was });
        await press(page, "Control+z");
        expect({ name, undone: await seen(await windows(page)) }).toEqual({ name, undone: was });
        await press(page, "Control+Shift+Z");
        expect({ name, redone: await seen(await windows(page)) }).toEqual({ name, redone: changed });
        await press(page, "Control+z");
      }
      expect((await windows(page)).map(({ args: _args, ...w }) => w)).toEqual(before.map(({ args: _args, ...w }) => w));

      await chooseApp(page, "Google");
      await page.clock.fastForward(200);
      await runFrames(page, 2);
      expect(await titles(page)).toContain("Google");
      await press(page, "Control+z");
      expect(await titles(page)).not.toContain("Google");
      await page.clock.runFor(300);
      expect(JSON.stringify((await stored(page)).planeDatas)).not.toContain("Google");
      await press(page, "Control+Shift+Z");
      expect(await titles(page)).toContain("Google");

      // Closed by a stray click, back where it was with its address and size.
      const google = (await windows(page)).find((w) => w.title === "Google")!;
      await page.keyboard.press("Tab");
      while ((await page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? "")).includes("Google") === false) {
        await page.keyboard.press("Tab");
      }
      await press(page, "Delete");
      expect(await titles(page)).not.toContain("Google");
      await press(page, "Control+Shift+T");
      expect((await windows(page)).find((w) => w.title === "Google")).toEqual(google);
    });

    it("takes a drag back in one step", async () => {
      const page = await start();
      const start2 = (await app2(page)).position;
      const area = page.locator(`xpath=//span[normalize-space()='App - 2']/ancestor::div[./div[@data-drag-area]][1]/div[@data-drag-area]`);
      const box = (await area.boundingBox())!;
      const from = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let i = 1; i <= 6; i++) {
        await page.mouse.move(from.x + 20 * i, from.y + 5 * i);
        await runFrames(page);
      }
      await page.mouse.up();
      await runFrames(page, 2);
      expect((await app2(page)).position.x).toBeGreaterThan(start2.x);
      await press(page, "Control+z");
      expect((await app2(page)).position).toEqual(start2);
    });
  });
});
