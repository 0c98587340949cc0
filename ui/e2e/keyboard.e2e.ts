import { afterEach, describe, expect, it } from "vitest";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { createRequire } from "node:module";
import type { Page } from "playwright-core";
import { UNIT_SCALE } from "../store/units";
import { openApp, type App } from "./harness/app";
import { cameraBecomes, cameraOf, passSettling, runFrames, settleStart, waitForScene } from "./harness/scene";

/** The start's "App - 2" and the portal beside it, by their window ids. */
const APP_2 = "0:2";
const START_PORTAL = "0:1";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const framesDrawn = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
/** What a screen reader says of the focused element. */
const focusedName = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.textContent?.trim() ?? null);
const activeId = async (page: Page) => {
  const s = await state(page);
  return s.windows3d.workspaces[s.windows3d.activeWS].activeWindowId;
};

/** Outlines of the drawn title bars of these windows, in page pixels. */
const titleBarRects = (page: Page, ids: string[]) =>
  page.evaluate(
    (ids) =>
      ids.map((id) => {
        const r = document.querySelector(`[data-window="${id}"]:not([data-window-body])`)!.getBoundingClientRect();
        return { id, left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      }),
    ids,
  );
const said = (page: Page) => page.getByRole("status", { name: "Workspace changes" }).textContent();
const shownIds = async (page: Page) => {
  const s = await state(page);
  return s.windows3d.workspaces[s.windows3d.activeWS].windows.filter((w) => w.show).map((w) => w.id);
};

/** An embedded page of its own origin, which counts the keys it is given. */
async function serveEmbeddedPage(): Promise<{ url: string; close(): Promise<void> }> {
  const server: Server = createServer((_req, res) => {
    res.writeHead(200, { "content-type": "text/html" });
    res.end(`<!doctype html><title>Embedded</title><input aria-label="field">
      <script>window.keys = []; addEventListener("keydown", (e) => keys.push(e.key));</script>`);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((resolve) => server.close(() => resolve())) };
}

const axeSource = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

/** axe-core's serious and critical findings on the page as it is now. */
async function seriousViolations(page: Page): Promise<string[]> {
  await page.addScriptTag({ path: axeSource });
  type Found = { id: string; impact: string; targets: string[] }[];
  type Axe = { run(context: Document): Promise<{ violations: { id: string; impact: string; nodes: { target: string[] }[] }[] }> };
  await page.evaluate(() => {
    const w = window as unknown as { axe: Axe; axeFound?: Found };
    void w.axe.run(document).then((result) => {
      w.axeFound = result.violations.map((v) => ({ id: v.id, impact: v.impact, targets: v.nodes.map((n) => n.target.join(" ")) }));
    });
  });
  // axe waits on timers, which move only with the page clock.
  let found: Found | undefined;
  while (!(found = await page.evaluate(() => (window as unknown as { axeFound?: Found }).axeFound))) await page.clock.fastForward(50);
  return found.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => `${v.id}: ${v.targets.join(", ")}`);
}

describe("the workspace from the keyboard", () => {
  let app: App | undefined;
  let embedded: Awaited<ReturnType<typeof serveEmbeddedPage>> | undefined;
  afterEach(async () => {
    await app?.close();
    await embedded?.close();
  });

  async function start(options: Parameters<typeof openApp>[0] = {}) {
    app = await openApp({ probe: true, fakeClock: true, ...options });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000); // the start's delayed placements and record writes
    await runFrames(page, 2);
    await passSettling(page);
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
    await passSettling(page);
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
    expect(await activeId(page)).toBe(APP_2);
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("New Portal, portal 2 of 2");
    expect(await activeId(page)).toBe(START_PORTAL);
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-current"))).toBe("true");
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("Dark mode");
    await page.keyboard.press("Shift+Tab");
    expect(await focusedName(page)).toBe("New Portal, portal 2 of 2");
    // Past the toolbar's last button Tab comes round to the first window again.
    await page.getByRole("toolbar").getByRole("button").last().focus();
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("App - 2, window 1 of 2");
  });

  it("Shift+1 brings every window on screen, Shift+2 the focused one", async () => {
    const page = await start();
    for (let i = 0; i < 4; i++) await page.keyboard.press("Shift+ArrowRight");
    await cameraBecomes(page, (p) => p.x >= 20);
    await page.keyboard.press("Shift+!");
    await runFrames(page, 30);
    const shown = await shownIds(page);
    for (const r of await titleBarRects(page, shown)) {
      expect(r.left, JSON.stringify(r)).toBeGreaterThanOrEqual(0);
      expect(r.right, JSON.stringify(r)).toBeLessThanOrEqual(1280);
      expect(r.top, JSON.stringify(r)).toBeGreaterThanOrEqual(0);
      expect(r.bottom, JSON.stringify(r)).toBeLessThanOrEqual(800);
    }

    await page.keyboard.press("Tab"); // App - 2, on the left
    await page.keyboard.press("Shift+@");
    await runFrames(page, 30);
    const [framed] = await titleBarRects(page, [APP_2]);
    expect(Math.abs((framed.left + framed.right) / 2 - 640)).toBeLessThan(40);
  });

  it("Alt keys move and resize the focused window as a drag and its handles do; Delete closes it", async () => {
    const page = await start();
    await page.keyboard.press("Tab"); // App - 2
    const app2 = (await state(page)).windows3d.workspaces[0].windows[1];

    await page.keyboard.press("Alt+ArrowRight");
    await page.keyboard.press("Alt+ArrowUp");
    await page.keyboard.press("Alt+PageUp");
    await expect.poll(async () => (await state(page)).windows3d.workspaces[0].windows[1].position).toEqual({
      x: app2.position.x + 0.25,
      y: app2.position.y + 0.25,
      z: app2.position.z - 1,
    });
    // Remembered as a drag's release remembers it.
    const remembered = (await state(page)).settings.params.planeDatas.find((r) => r.workspaceKey === 2);
    expect(remembered?.position.x).toBe(app2.position.x + 0.25);

    const width = await page.evaluate(() => (document.querySelector('[data-window="0:2"]') as HTMLElement).offsetWidth);
    await page.keyboard.press("Alt+Shift+ArrowRight");
    await runFrames(page, 2);
    await expect.poll(() => page.evaluate(() => (document.querySelector('[data-window="0:2"]') as HTMLElement).offsetWidth)).toBe(width + 50);
    // Written back into the record and remembered, as after a handle's release.
    await page.clock.fastForward(200);
    const args = (await state(page)).windows3d.workspaces[0].windows[1].args;
    // The title bar's box holds its border, so its width is the window's own.
    expect(args[0]).toBeCloseTo((width + 50) / UNIT_SCALE, 2);
    expect((await state(page)).settings.params.planeDatas.find((r) => r.workspaceKey === 2)?.args).toEqual(args);

    await page.keyboard.press("Delete");
    await expect.poll(async () => (await state(page)).windows3d.workspaces[0].windows.map((w) => w.title)).not.toContain("App - 2");
    await expect.poll(() => said(page)).toBe("Closed App - 2");
  });

  it("C opens the focused window's border colours and F2 renames the focused portal; Escape comes back to the window", async () => {
    const page = await start();
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toMatch(/^App - 2, window/);
    await page.keyboard.press("c");
    await expect.poll(() => focusedName(page)).toBe("Color");
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByRole("dialog", { name: "Border colour picker" }).count()).toBe(0);
    expect(await focusedName(page)).toMatch(/^App - 2, window/);

    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("New Portal, portal 2 of 2");
    await page.keyboard.press("F2");
    expect(await focusedName(page)).toBe("Portal title");
    // The title is selected: typing replaces it, and no key of the map acts meanwhile.
    await page.keyboard.type("Studio");
    expect((await state(page)).windows3d.workspaces[0].windows.find((w) => w.id === START_PORTAL)?.title).toBe("Studio");
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement!).outlineStyle);
    expect(outline).toBe("solid");
    await page.keyboard.press("Escape");
    expect(await focusedName(page)).toBe("Studio, portal 2 of 2");
    expect((await state(page)).windows3d.activeWS).toBe(0);
  });

  it("F2 renames the focused one of two portals only, as one step Control+Z takes back", async () => {
    const page = await start({
      storedSettings: JSON.stringify({
        planeDatas: [
          {
            name: "New Portal", title: "New Portal", position: { x: 6, y: 5, z: -6 }, type: "Portal", args: [4, 2.3], show: true,
            borderColor: "#B6D8F0", workspaceKey: 500, workspaceId: 0,
          },
        ],
      }),
    });
    const portals = async () => {
      const s = await state(page);
      return s.windows3d.workspaces[0].windows.filter((w) => w.type === "portal").map((w) => ({ id: w.id, title: w.title, renamed: w.renamed }));
    };
    const fieldValues = () => page.getByRole("textbox", { name: "Portal title" }).evaluateAll((fields) => fields.map((f) => (f as HTMLInputElement).value));
    await expect.poll(async () => (await portals()).length).toBe(2);
    await expect.poll(fieldValues).toEqual(["New Portal", "New Portal"]);

    for (let tab = 0; tab < 6 && !(await focusedName(page))?.startsWith("New Portal, portal"); tab++) await page.keyboard.press("Tab");
    const focused = await activeId(page);
    expect((await portals()).map((p) => p.id)).toContain(focused);
    await page.keyboard.press("F2");
    await page.keyboard.type("Studio");
    await page.keyboard.press("Escape");
    expect(await focusedName(page)).toMatch(/^Studio, portal \d of 3$/);
    const after = await portals();
    expect(after.find((p) => p.id === focused)).toEqual({ id: focused, title: "Studio", renamed: true });
    expect(after.filter((p) => p.id !== focused).map((p) => p.renamed)).toEqual([undefined]);
    expect((await fieldValues()).sort()).toEqual(["New Portal", "Studio"]);
    await page.clock.fastForward(1000);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("settings")!).planeDatas as { id: string; title: string }[]);
    expect(stored.filter((r) => r.title === "Studio").map((r) => r.id)).toEqual([focused]);

    await page.keyboard.press("Control+z");
    await expect.poll(fieldValues).toEqual(["New Portal", "New Portal"]);
    expect(await focusedName(page)).toMatch(/^New Portal, portal \d of 3$/);
  });

  it("Enter goes through a portal and Escape comes back, each announced", async () => {
    const page = await start();
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("New Portal, portal 2 of 2");
    await page.keyboard.press("Enter");
    await expect.poll(async () => (await state(page)).windows3d.activeWS).toBe(1);
    await expect.poll(() => said(page)).toBe("Entered New Portal, 3 windows");
    await page.clock.fastForward(400);
    await runFrames(page, 2);
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toMatch(/, window 1 of 3$/);
    // The first Escape lets go of the window, the next leaves the workspace.
    await page.keyboard.press("Escape");
    expect((await state(page)).windows3d.activeWS).toBe(1);
    await page.keyboard.press("Escape");
    await expect.poll(async () => (await state(page)).windows3d.activeWS).toBe(0);
    await expect.poll(() => said(page)).toBe("Left New Portal, 2 windows");
    await runFrames(page, 3);
    const camera = await cameraOf(page);
    expect(camera.z).toBeGreaterThan((await state(page)).windows3d.workspaces[0].windows[2].position.z);
  });

  it("Enter moves into an embedded page, which keeps every key but Escape", async () => {
    embedded = await serveEmbeddedPage();
    const page = await start({
      storedSettings: JSON.stringify({
        planeDatas: [
          {
            name: "app_1", title: "Only Office", position: { x: 6, y: 5, z: -6 }, type: "content", args: [4, 2.3], show: true,
            borderColor: "#B6D8F0", workspaceKey: 170, workspaceId: 0, src: embedded.url,
          },
        ],
      }),
    });
    await expect.poll(() => shownIds(page)).toHaveLength(3);
    const frame = () => page.frames().find((f) => f.url() === embedded!.url)!;
    await expect.poll(() => frame()?.evaluate(() => document.readyState)).toBe("complete");
    for (let i = 0; i < 3; i++) await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("Only Office, window 3 of 3");

    await page.keyboard.press("Enter");
    expect(await page.evaluate(() => document.activeElement?.tagName)).toBe("IFRAME");
    const camera = await cameraOf(page);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Delete");
    await expect.poll(() => frame().evaluate(() => (window as unknown as { keys: string[] }).keys)).toEqual(["ArrowRight", "Delete"]);
    expect(await cameraOf(page)).toEqual(camera);
    expect(await shownIds(page)).toHaveLength(3);

    await page.keyboard.press("Escape");
    await expect.poll(() => focusedName(page)).toBe("Only Office, window 3 of 3");
  });

  it("/ and Control+K open the launcher with its search focused; ? opens the shortcut sheet, which keeps focus and gives it back", async () => {
    const page = await start();
    const launchApps = page.getByRole("dialog", { name: "Launch Apps" });
    for (const key of ["/", "Control+k"]) {
      await page.keyboard.press(key);
      await expect.poll(() => launchApps.count()).toBe(1);
      expect(await focusedName(page)).toBe("Search apps");
      await page.getByRole("button", { name: "Launch" }).click();
      await expect.poll(() => launchApps.count()).toBe(0);
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    }

    await page.keyboard.press("Tab");
    const opener = await focusedName(page);
    await page.keyboard.press("?");
    const sheet = page.getByRole("dialog", { name: "Keyboard shortcuts" });
    await expect.poll(() => sheet.isVisible()).toBe(true);
    expect(await sheet.getByRole("row").count()).toBeGreaterThan(20);
    expect(await sheet.getByRole("rowheader").allTextContents()).toEqual(expect.arrayContaining(["Shift+1", "/ or Control+K", "?"]));
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press("Tab");
      expect(await page.evaluate(() => document.activeElement?.closest("dialog") !== null)).toBe(true);
    }
    expect(await seriousViolations(page)).toEqual([]);
    await page.keyboard.press("Escape");
    await expect.poll(() => sheet.count()).toBe(0);
    expect(await focusedName(page)).toBe(opener);

    await page.getByRole("button", { name: "Keys" }).click();
    await expect.poll(() => sheet.isVisible()).toBe(true);
  });

  it("the workspace has no serious or critical accessibility fault", async () => {
    const page = await start();
    expect(await page.getByRole("region", { name: "Workspace" }).getByRole("group").count()).toBe(2);
    expect(await seriousViolations(page)).toEqual([]);
  });

  it("with reduced motion asked for, a depth step lands in one frame", async () => {
    const page = await start({ reducedMotion: true });
    const z = (await cameraOf(page)).z;
    await page.keyboard.press("=");
    await expect.poll(async () => (await state(page)).navigation.isCameraMove).toBe("forward");
    await runFrames(page, 1);
    const landed = (await cameraOf(page)).z;
    expect(landed).toBeLessThan(z);
    await runFrames(page, 2);
    expect((await cameraOf(page)).z).toBe(landed);
  });
});
