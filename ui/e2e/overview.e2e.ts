import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { Vec3, WindowRecord } from "../store";
import { UNIT_SCALE } from "../store/units";
import { TITLE_BAR_UNITS } from "../scene/windows/titleBar";
import { MAX_CAMERA_Z } from "../scene/camera/math/depthStep";
import { openApp, type App } from "./harness/app";
import { seriousViolations } from "./harness/axe";
import { cameraOf, passSettling, runFrames, settleStart, waitForScene } from "./harness/scene";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? null);
const said = (page: Page) => page.getByRole("status", { name: "Workspace changes" }).textContent();
const activeWS = async (page: Page) => (await state(page)).windows3d.activeWS;
const overview = (page: Page) => page.getByRole("dialog", { name: "Overview" });

/** Tab through the workspace's windows until the keyboard is on the one whose name starts so. */
async function tabTo(page: Page, name: string): Promise<void> {
  for (let tab = 0; tab < 12; tab++) {
    if ((await focusedName(page))?.startsWith(name)) return;
    await page.keyboard.press("Tab");
  }
  throw new Error(`no window named "${name}" in reach of Tab; last: ${await focusedName(page)}`);
}

/** Opens what the launcher lists first for `search`, as a user who knows its name does. */
async function launch(page: Page, search: string): Promise<void> {
  await page.keyboard.press("/");
  await page.getByPlaceholder("Search apps").fill(search);
  await page.keyboard.press("Enter");
  await page.clock.fastForward(300);
  await runFrames(page, 2);
}

/** Names the focused portal and goes through it. */
async function renameAndEnter(page: Page, name: string): Promise<void> {
  await page.keyboard.press("F2");
  await page.keyboard.type(name);
  await page.keyboard.press("Escape");
  const before = await activeWS(page);
  await page.keyboard.press("Enter");
  await expect.poll(() => activeWS(page)).not.toBe(before);
  await page.clock.fastForward(400);
  await runFrames(page, 2);
}

/** Waits for work that waits on timers of its own (axe's), moving the paused page clock meanwhile. */
async function withTimeMoving<T>(page: Page, work: Promise<T>): Promise<T> {
  let done = false;
  const settled = work.finally(() => (done = true));
  while (!done) await page.clock.fastForward(50);
  return settled;
}

const plus = (p: Vec3, z: number) => ({ x: p.x, y: p.y, z: p.z + z });

describe("finding things in space", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start() {
    app = await openApp({ probe: true, fakeClock: true, answers: { "shell:document_server_url": { value: "http://localhost" } } });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000);
    await runFrames(page, 2);
    await passSettling(page);
    return page;
  }

  it("the overview goes from three portals deep to a window of Home as a walk would, Escape leaves all as it was, and the search goes back", async () => {
    const page = await start();
    // Home › Projects › Q3 › Deep, with a Google window at the bottom.
    await tabTo(page, "New Portal, portal");
    await renameAndEnter(page, "Projects");
    for (const name of ["Q3", "Deep"]) {
      await launch(page, "New Portal");
      await tabTo(page, "New Portal, portal");
      await renameAndEnter(page, name);
    }
    await launch(page, "Google");
    await tabTo(page, "Google, window");
    const deep = await activeWS(page);
    const startCamera = await cameraOf(page);

    // The overview: a labelled tree, a group per workspace, the keyboard on the active window.
    await page.keyboard.press("Shift+Digit3");
    await expect.poll(() => overview(page).count()).toBe(1);
    expect(await page.getByRole("tree", { name: "4 workspaces" }).count()).toBe(1);
    const groups = await page.getByRole("tree").getByRole("group").evaluateAll((gs) => gs.map((g) => g.getAttribute("aria-label")));
    expect(groups).toEqual([
      "Home, 2 windows",
      "Home › Projects, 4 windows",
      "Home › Projects › Q3, 1 window",
      "Home › Projects › Q3 › Deep, 1 window, current",
    ]);
    expect(await focusedName(page)).toBe("Google");
    // The overview alone: a modal dialog makes the rest of the page inert, so its scrolling window bodies would
    // count as out of the keyboard's reach while it is open.
    expect(await withTimeMoving(page, seriousViolations(page, "dialog.overview"))).toEqual([]);
    // Open and idle, nothing is drawn.
    await passSettling(page);
    const framesOpen = await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
    await page.clock.fastForward(3000);
    expect(await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames())).toBe(framesOpen);

    // Escape: nowhere else, the keyboard back on the window.
    await page.keyboard.press("Escape");
    await expect.poll(() => overview(page).count()).toBe(0);
    expect(await activeWS(page)).toBe(deep);
    expect(await cameraOf(page)).toEqual(startCamera);
    await expect.poll(() => focusedName(page)).toMatch(/^Google, window/);

    // Home's second window is the portal to Projects: Home, then down past App - 2.
    const before = await state(page);
    const portalIn = (ws: number, leadsTo: number) =>
      before.windows3d.workspaces[ws].windows.find((w: WindowRecord) => w.type === "portal" && w.leadsTo === before.windows3d.workspaces[leadsTo].workspaceKey)!;
    const trail = [...before.windows3d.trail.map((s) => s.workspace), deep];
    await page.getByRole("button", { name: "Overview" }).click();
    await expect.poll(() => overview(page).count()).toBe(1);
    await page.keyboard.press("Home");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    expect(await focusedName(page)).toBe("Projects");
    await page.keyboard.press("Enter");
    await expect.poll(() => activeWS(page)).toBe(0);
    await expect.poll(() => focusedName(page)).toMatch(/^Projects, portal/);
    await expect.poll(() => said(page)).toBe("Went to Projects in Home");
    const after = await state(page);
    expect(after.windows3d.trail).toEqual([]);
    expect(after.windows3d.workspaces[0].activeWindowId).toBe(portalIn(0, trail[1]).id);
    // Each workspace left keeps where a walk out leaves the camera: before the portal it came out of.
    const slots = after.settings.params.cameraSavedPositions;
    expect(slots[deep]).toEqual(startCamera);
    expect(slots[trail[2]]).toEqual(plus(portalIn(trail[2], deep).position, 1));
    expect(slots[trail[1]]).toEqual(plus(portalIn(trail[1], trail[2]).position, 1));
    // In Home the camera comes out before the portal and glides back as far as it goes.
    const home = portalIn(0, trail[1]).position;
    await passSettling(page);
    expect(await cameraOf(page)).toEqual({ x: home.x, y: home.y, z: expect.closeTo(MAX_CAMERA_Z, 2) });

    // The launcher's search finds the window three portals away, with its path; Enter goes there.
    await page.keyboard.press("/");
    await page.getByPlaceholder("Search apps").fill("goog");
    const found = page.getByRole("option", { name: "Google, Home › Projects › Q3 › Deep" });
    expect(await found.count()).toBe(1);
    // Below the catalog's Google, which typing selected.
    await page.keyboard.press("ArrowDown");
    expect(await page.getByRole("option", { selected: true }).getAttribute("aria-label")).toBe("Google, Home › Projects › Q3 › Deep");
    await page.keyboard.press("Enter");
    await expect.poll(() => activeWS(page)).toBe(deep);
    await expect.poll(() => focusedName(page)).toMatch(/^Google, window/);
    expect(await cameraOf(page)).toEqual(startCamera);
    await expect.poll(() => said(page)).toBe("Went to Google in Home › Projects › Q3 › Deep");
  });

  it("ten windows opened in a row at Home take the room in view, no body over another, and undo takes the last away", async () => {
    const page = await start();
    for (let i = 0; i < 10; i++) await launch(page, "Google");
    await page.clock.fastForward(500);
    await runFrames(page, 2);
    const s = await state(page);
    const windows = s.windows3d.workspaces[0].windows.filter((w) => w.show);
    expect(windows.filter((w) => w.title === "Google")).toHaveLength(10);
    const bodies = windows.map((w) => {
      const size = s.windows3d.sizes[w.id];
      const width = size.width / UNIT_SCALE;
      const top = w.position.y - TITLE_BAR_UNITS;
      return { title: w.title, z: w.position.z, minX: w.position.x - width / 2, maxX: w.position.x + width / 2, minY: top - size.height / UNIT_SCALE, maxY: top };
    });
    // Every window of Home stands at the same depth, so boxes apart in the scene are apart on the screen.
    expect(new Set(bodies.map((b) => b.z))).toEqual(new Set([-1]));
    for (const [i, a] of bodies.entries()) {
      for (const b of bodies.slice(i + 1)) {
        const apart = a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY;
        expect(apart, `${a.title} over ${b.title}`).toBe(true);
      }
    }
    await page.keyboard.press("Control+z");
    await expect.poll(async () => (await state(page)).windows3d.workspaces[0].windows.filter((w) => w.title === "Google").length).toBe(9);
  });
});
