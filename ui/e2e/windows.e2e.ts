import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App } from "./harness/app";
import { cameraBecomes, cameraOf, pinch, runFrames, settleStart, waitForScene } from "./harness/scene";

// Which workspace is on display shows in the page itself: the title bars of its windows.
const titles = (page: Page) =>
  page.evaluate(() => [...document.querySelectorAll("span")].map((span) => span.textContent?.trim()));

const storedPlaneDatas = (page: Page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem("settings") ?? "{}").planeDatas as { id: string; workspaceKey: number; workspaceId?: number }[]);

const remembered = (workspaceKey: number, workspaceId: number, x: number) => ({
  key: 1, name: "app_2", title: "App - 2", position: { x, y: 3, z: -1 }, type: "content",
  args: [4, 2.3], show: true, borderColor: "#B6D8F0", workspaceKey, workspaceId,
});

/** Clicks the close button in the title bar showing `title`, with the pointer. */
async function closeWindowTitled(page: Page, title: string) {
  const close = page.locator(
    `xpath=//span[normalize-space()='${title}']/ancestor::div[.//button[@aria-label='Close']][1]//button[@aria-label='Close']`,
  );
  const box = (await close.boundingBox())!;
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

/** Content width in CSS pixels of each window's title bar, by the text it shows. */
const titleBarWidths = (page: Page) =>
  page.evaluate(() =>
    Object.fromEntries(
      [...document.querySelectorAll<HTMLElement>("div[data-drag-area]")].map((area) => {
        const bar = area.parentElement!;
        const label = bar.querySelector("input")?.value ?? bar.textContent?.trim();
        // The width it is laid out at, hidden or not (a hidden window's overlay is not laid out at all).
        return [label, parseFloat((area.closest("[data-window]") as HTMLElement).style.width)];
      }),
    ),
  );

describe("windows and portals in the page", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(storedSettings?: string) {
    app = await openApp({ probe: true, fakeClock: true, storedSettings });
    await waitForScene(app.page);
    await settleStart(app.page);
    await app.page.mouse.move(640, 400);
    return app.page;
  }

  it("moving forward enters the initial portal, and zooming out returns one unit in front of it", async () => {
    const page = await start();
    expect(await titles(page)).toContain("Income Statement 2");
    const enteredAt = app!.consoleLines.length;

    // Each pinch step sets a new depth; the camera glides there frame by frame until the portal,
    // straight ahead at (0, 5, -1) once every window stands at the default height, comes within reach
    // and takes it into its workspace.
    for (let step = 0; step < 12 && !(await titles(page)).includes("App - 1"); step++) {
      const z = (await cameraOf(page)).z;
      await pinch(page, -100);
      await expect.poll(() => app!.consoleLines.includes(`Camera Z Position: ${z}`)).toBe(true);
      await runFrames(page, 12);
    }
    await expect.poll(() => titles(page)).toEqual(expect.arrayContaining(["App - 1", "Income Statement"]));
    expect(await titles(page)).not.toContain("Income Statement 2");
    expect(app!.consoleLines.slice(enteredAt)).toContain("is raycasted window Work Space - 2 0");
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("settings")!).lastPortalKey);
    expect(stored).toBe(2);

    await page.clock.fastForward(400); // the entry's pause ends
    await pinch(page, 100);
    await expect.poll(() => titles(page)).toContain("Income Statement 2");
    expect(await cameraBecomes(page, (p) => p.z === 0)).toEqual({ x: 0, y: 5, z: 0 });
    // From there it glides back toward the depth of the step that left the portal's workspace.
    await runFrames(page, 3);
    expect((await cameraOf(page)).z).toBeGreaterThan(0);
  });

  it("closing a window removes it and its remembered record, and no other window's of the same key", async () => {
    const page = await start(
      JSON.stringify({ planeDatas: [remembered(2, 0, -4), remembered(2, 1, 6), remembered(1, 0, 0)] }),
    );
    await page.clock.fastForward(200); // remembered windows are applied 100 ms after their planes appear
    await runFrames(page, 2);

    await closeWindowTitled(page, "App - 2");

    await expect.poll(() => titles(page)).not.toContain("App - 2");
    expect(await titles(page)).toEqual(expect.arrayContaining(["Income Statement 2", "Dev Settings"]));
    await expect.poll(async () => (await storedPlaneDatas(page)).map((e) => e.id)).not.toContain("0:2");
    // The other workspace's window of key 2 keeps its place.
    expect((await storedPlaneDatas(page)).map((e) => e.id)).toEqual(expect.arrayContaining(["1:2", "0:1"]));
    expect(app!.consoleLines).toEqual(expect.arrayContaining(["remove workspace 2", "remove saved window"]));
  });

  it("closing the first of three windows of different sizes leaves the other two at their own sizes", async () => {
    const sized = (key: number, name: string, type: string, workspaceKey: number, args: [number, number]) => ({
      ...remembered(workspaceKey, 0, key), key, name, type, args,
    });
    const page = await start(
      JSON.stringify({
        planeDatas: [sized(1, "app_2", "content", 2, [3, 1.5]), sized(2, "ws", "portal", 1, [5, 2]), sized(3, "settings", "content", 3, [2, 1.8])],
      }),
    );
    await page.clock.fastForward(200); // remembered windows are applied 100 ms after their planes appear
    await runFrames(page, 2);
    // Sizes in whole even pixels: 3, 5 and 2 units are 1449, 2415 and 966 pixels.
    expect(await titleBarWidths(page)).toMatchObject({ "App - 2": 1450, "New Portal": 2416, "Dev Settings": 966 });

    await closeWindowTitled(page, "App - 2");
    await expect.poll(() => titles(page)).not.toContain("App - 2");
    await page.clock.fastForward(300);
    await runFrames(page, 2);
    const after = await titleBarWidths(page);
    expect(after).toMatchObject({ "New Portal": 2416, "Dev Settings": 966 });
    expect(after).not.toHaveProperty("App - 2");
  });

  it("remembered windows and camera positions stored in a shape that cannot be used leave the workspace working", async () => {
    const stored = [
      { planeDatas: {}, cameraSavedPositions: "x" },
      { planeDatas: [null, { workspaceKey: 2, workspaceId: 0 }, remembered(2, 0, -4)], cameraSavedPositions: [1] },
    ];
    for (const settings of stored) {
      await app?.close();
      app = await openApp({ probe: true, fakeClock: true, storedSettings: JSON.stringify(settings) });
      const page = app.page;
      const errors: string[] = [];
      page.on("pageerror", (error) => errors.push(error.message));
      await waitForScene(page);
      await settleStart(page);
      await page.clock.fastForward(200); // remembered windows are applied 100 ms after their planes appear
      await runFrames(page, 2);

      expect(await titles(page)).toEqual(expect.arrayContaining(["App - 2", "Income Statement 2", "Dev Settings"]));
      expect(await cameraOf(page)).toEqual({ x: 0, y: 4, z: 5 });
      const x = await page.evaluate(
        () => window.__TESSARY_TEST_PROBE__!.state().windows3d.workspaces[0].windows.find((w) => w.workspaceKey === 2)!.position.x,
      );
      // The usable record still places its window.
      if (Array.isArray(settings.planeDatas)) expect(x).toBe(-4);
      await page.mouse.move(640, 400);
      await page.mouse.wheel(100, 0);
      await cameraBecomes(page, (p) => p.x === 1);
      expect(errors).toEqual([]);
    }
  });
});
