import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { App } from "./harness/app";
import { cameraOf, framesDrawn, passSettling, runFrames } from "./harness/scene";
import { chooseApp, openWorkspace } from "./harness/workspace";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? null);
const notice = (page: Page) => page.getByRole("status").filter({ hasText: "Workspace reset" });
const stored = (page: Page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem("settings")!) as { planeDatas: { id: string; name: string }[]; cameraSavedPositions: unknown[] });

/** What Home throws away and undo must bring back: every window as recorded, the theme, the remembered windows, the camera slots. */
const kept = async (page: Page) => {
  const { windows3d, main, settings } = await state(page);
  return {
    windows: windows3d.workspaces.map((w) => w.windows),
    theme: main.theme,
    planeDatas: settings.params.planeDatas,
    cameraSavedPositions: settings.params.cameraSavedPositions,
  };
};

/** Remembered records twice over, or of no window there is: a second Dev Settings record was one. */
const strayRecords = async (page: Page) => {
  const { planeDatas } = await stored(page);
  const windows = (await state(page)).windows3d.workspaces.flatMap((w) => w.windows.map((window) => window.id));
  return planeDatas.map((r) => r.id).filter((id, i, all) => all.indexOf(id) !== i || !windows.includes(id));
};

describe("Home, and taking it back", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  /** A session worth keeping: a portal and Google opened, Google moved, resized and recoloured from the keyboard, the dark theme, a pan. */
  async function session() {
    app = await openWorkspace();
    const { page } = app;
    await page.clock.fastForward(1000);
    await chooseApp(page, "New Portal");
    await chooseApp(page, "Google");
    await page.clock.fastForward(1000);
    await runFrames(page, 2);
    for (let tab = 0; tab < 8 && !/^Google, window/.test((await focusedName(page)) ?? ""); tab++) await page.keyboard.press("Tab");
    expect(await focusedName(page)).toMatch(/^Google, window/);
    await page.keyboard.press("Alt+ArrowRight");
    await page.keyboard.press("Alt+PageUp");
    await page.keyboard.press("Alt+Shift+ArrowDown");
    await runFrames(page, 2);
    await page.clock.fastForward(200);
    await page.keyboard.press("c");
    await expect.poll(() => focusedName(page)).toBe("Color");
    for (let i = 0; i < 5; i++) await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Theme", exact: true }).click();
    await page.getByRole("menuitem", { name: "Dark" }).click();
    // Escape closes the menu, the focus goes back to the window it was opened from, and Escape there lets the
    // window go, so that the wheel pans.
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByRole("menu").count()).toBe(0);
    await page.keyboard.press("Escape");
    await expect
      .poll(() => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().windows3d.workspaces[0].activeWindowId))
      .toBeFalsy();
    // A pan, which Home saves into the workspace's camera slot before it resets.
    await page.mouse.move(640, 400);
    await page.mouse.wheel(400, 0);
    await expect.poll(async () => (await cameraOf(page)).x).not.toBe(0);
    await page.clock.fastForward(1000);
    await passSettling(page);

    const before = await kept(page);
    const google = before.windows[0].find((w) => w.title === "Google")!;
    expect(google.borderColor).not.toBe("#B6D8F0");
    expect(google.args).not.toEqual([4, 2.3]);
    expect(before.theme).toBe("dark");

    const homeAt = await page.evaluate(() => Date.now());
    await page.getByRole("button", { name: "Home", exact: true }).click();
    await page.clock.fastForward(1000);
    await passSettling(page);
    const reset = await kept(page);
    expect(reset.windows[0].map((w) => w.title)).not.toContain("Google");
    expect(reset.theme).toBe("null");
    expect(reset.cameraSavedPositions).not.toEqual(before.cameraSavedPositions);
    expect(reset.windows).toHaveLength(2);
    // The remembered windows stay as they were (a start brings them back), with no record added.
    expect((await stored(page)).planeDatas.map((r) => r.id)).toEqual(before.planeDatas.map((r) => r.id));
    expect(await notice(page).count()).toBe(1);
    return { page, before, homeAt };
  }

  /** Everything back, in the store and in what is stored, and drawn again: Google's title bar is on screen. */
  async function expectBack(page: Page, before: Awaited<ReturnType<typeof kept>>) {
    await page.clock.fastForward(1000);
    await passSettling(page);
    expect(await kept(page)).toEqual(before);
    const written = await stored(page);
    expect(written.planeDatas).toEqual(before.planeDatas);
    expect(written.cameraSavedPositions).toEqual(before.cameraSavedPositions);
    expect(await strayRecords(page)).toEqual([]);
    expect(await page.getByRole("group", { name: /^Google, window/ }).count()).toBe(1);
    // Idle again: nothing is drawn while nothing changes.
    const idle = await framesDrawn(page);
    await page.clock.fastForward(2000);
    expect(await framesDrawn(page)).toBe(idle);
  }

  it("the notice goes after 10 s; Control+Z still brings back every window, its place, size and colour, the theme and the camera slots", async () => {
    const { page, before, homeAt } = await session();
    await page.clock.fastForward(homeAt + 9_900 - (await page.evaluate(() => Date.now())));
    expect(await notice(page).count()).toBe(1);
    await page.clock.fastForward(200);
    expect(await notice(page).count()).toBe(0);

    await page.keyboard.press("Control+z"); // focus is still on Home
    await expectBack(page, before);

    await page.keyboard.press("Control+Shift+Z"); // redo: Home again
    await page.clock.fastForward(1000);
    expect((await kept(page)).windows[0].map((w) => w.title)).not.toContain("Google");
  });

  it("the notice's Undo button does the same, and closes the notice", async () => {
    const { page, before } = await session();
    await notice(page).getByRole("button", { name: "Undo" }).click();
    expect(await notice(page).count()).toBe(0);
    await expectBack(page, before);
  });
});
