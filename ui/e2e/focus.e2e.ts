import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { coloursIn, contrastRatio, parseColour, type Rgb } from "../assets/contrast";
import { CONST_COLOR_VALUE, defaultSettingsParams } from "../store/settingsParams";
import { DEFAULT_BORDER_COLOR } from "../store/initialWorkspaces";
import { openApp, type App, type AppOptions } from "./harness/app";
import { NO_DIALOG_ANIMATIONS } from "./harness/dialogs";
import { cameraBecomes, cameraOf, framesDrawn, passSettling, runFrames, settleStart, waitForScene } from "./harness/scene";

/** The start's "App - 2", first in reading order. */
const APP_2 = "0:2";
/** The portal beside it, second. */
const START_PORTAL = "0:1";

/** What a screen reader says of the focused element. */
const focusedName = (page: Page) =>
  page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.textContent?.trim() ?? null);
/** The window whose readable group has the focus, "workspace" for the workspace itself, else null. */
const focusedWindow = (page: Page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    if (!active || active === document.body) return "workspace";
    if (active.getAttribute("aria-label") === "Workspace") return "workspace";
    return active.getAttribute("data-window-group");
  });
const dialogs = (page: Page) =>
  page.evaluate(() => [...document.querySelectorAll("[role=dialog], dialog[open], [role=menu]")].map((d) => d.getAttribute("aria-label") ?? d.id));
const toolbarButton = (page: Page, name: string) => page.getByRole("toolbar").getByRole("button", { name, exact: true });

describe("the keyboard on the toolbar and after popups", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openApp({ probe: true, fakeClock: true, ...options });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.clock.fastForward(1000); // the start's delayed placements and record writes
    await runFrames(page, 2);
    await passSettling(page);
    return page;
  }

  it("every key of the workspace works with the focus on a toolbar button; Escape goes back to the workspace", async () => {
    const page = await start();
    for (let i = 0; i < 4; i++) await page.keyboard.press("Shift+ArrowRight");
    const panned = await cameraBecomes(page, (p) => p.x >= 20);
    const cases: [key: string, does: () => Promise<unknown>][] = [
      ["ArrowRight", () => cameraBecomes(page, (p) => p.x === panned.x + 1)],
      ["Shift+!", async () => {
        await runFrames(page, 30);
        expect((await cameraOf(page)).x).toBeLessThan(panned.x);
      }],
      ["/", () => expect.poll(() => focusedName(page)).toBe("Search apps")],
      ["Control+k", () => expect.poll(() => focusedName(page)).toBe("Search apps")],
      ["?", () => expect.poll(() => page.getByRole("dialog", { name: "Keyboard shortcuts" }).isVisible()).toBe(true)],
      ["Escape", async () => expect(await focusedWindow(page)).toBe("workspace")],
    ];
    for (const [key, does] of cases) {
      await toolbarButton(page, "Dark mode").focus();
      await page.keyboard.press(key);
      await does();
      // A popup opened closes again, and gives the focus to the workspace, not back to the button.
      if ((await dialogs(page)).length > 0) {
        await page.keyboard.press("Escape");
        await expect.poll(() => focusedWindow(page)).toBe("workspace");
      }
    }
  });

  it("Tab past the last toolbar button comes back to the first window; Shift+Tab before the first goes to the last", async () => {
    const page = await start();
    const stops: (string | null)[] = [];
    for (let tab = 0; tab < 11; tab++) {
      await page.keyboard.press("Tab");
      stops.push(await focusedName(page));
    }
    expect(stops).toEqual([
      "App - 2, window 1 of 2", "New Portal, portal 2 of 2",
      "Dark mode", "Theme", "Settings", "Home", "Launch", "Overview", "Keys", "Document server: Not set up",
      "App - 2, window 1 of 2",
    ]);
    await toolbarButton(page, "Dark mode").focus();
    await page.keyboard.press("Shift+Tab");
    expect(await focusedName(page)).toBe("New Portal, portal 2 of 2");
    // Escape on the toolbar goes back to the window Tab left it from.
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    expect(await focusedName(page)).toBe("Theme");
    await page.keyboard.press("Escape");
    expect(await focusedWindow(page)).toBe(START_PORTAL);
  });

  it.each<[popup: string, open: (page: Page) => Promise<unknown>, close: (page: Page) => Promise<unknown>]>([
    ["the launcher, closed by Escape", (page) => toolbarButton(page, "Launch").click(), (page) => page.keyboard.press("Escape")],
    ["the launcher, closed by its button", (page) => toolbarButton(page, "Launch").click(), (page) => toolbarButton(page, "Launch").click()],
    [
      "the launcher, once an app is chosen",
      (page) => toolbarButton(page, "Launch").click(),
      (page) => page.getByRole("option").filter({ hasText: /^Google$/ }).click(),
    ],
    ["the theme menu", (page) => toolbarButton(page, "Theme").click(), (page) => page.keyboard.press("Escape")],
    ["the shortcut sheet", (page) => toolbarButton(page, "Keys").click(), (page) => page.keyboard.press("Escape")],
    ["the document server panel", (page) => toolbarButton(page, "Document server: Not set up").click(), (page) => page.keyboard.press("Escape")],
    [
      "the update check",
      async (page) => {
        await page.addStyleTag({ content: NO_DIALOG_ANIMATIONS });
        await toolbarButton(page, "Settings").click();
        await expect.poll(() => page.locator(".swal2-container").count()).toBe(1);
      },
      async (page) => {
        await page.keyboard.press("Escape");
        await expect.poll(() => page.locator(".swal2-container").count()).toBe(0);
      },
    ],
  ])("%s gives the focus back to the window it was opened from, or the workspace", async (_, open, close) => {
    const page = await start({ answers: { "shell:app_version": { value: "0.0.25" }, fetch_latest: { value: "0.0.25" } } });
    const places: [string, () => Promise<unknown>][] = [
      [APP_2, () => page.keyboard.press("Tab")],
      // Escape on a window lets it go: the workspace itself has the focus.
      ["workspace", () => page.keyboard.press("Escape")],
    ];
    for (const [from, go] of places) {
      await go();
      expect(await focusedWindow(page)).toBe(from);
      await open(page);
      await expect.poll(() => dialogs(page)).not.toEqual([]);
      await close(page);
      await page.clock.fastForward(1000); // the dialogs' closing animations
      await expect.poll(() => dialogs(page)).toEqual([]);
      await expect.poll(() => focusedWindow(page)).toBe(from);
    }
  });

  it.each<[place: string, enter: (page: Page) => Promise<unknown>, focused: string]>([
    ["the launcher's search field", (page) => page.keyboard.press("/"), "Search apps"],
    ["the theme menu", (page) => toolbarButton(page, "Theme").click(), "Custom"],
    ["the shortcut sheet", (page) => page.keyboard.press("?"), "Close"],
    [
      "a portal's title field",
      async (page) => {
        await page.keyboard.press("Tab");
        await page.keyboard.press("Tab");
        await page.keyboard.press("F2");
      },
      "Portal title",
    ],
  ])("in %s the workspace's keys are not taken", async (_, enter, focused) => {
    const page = await start();
    await enter(page);
    await expect.poll(() => focusedName(page)).toBe(focused);
    const open = await dialogs(page);
    const camera = await cameraOf(page);
    for (const key of ["/", "?", "Shift+!", "Control+k", "ArrowRight", "Delete"]) await page.keyboard.press(key);
    await runFrames(page, 5);
    expect(await cameraOf(page)).toEqual(camera);
    expect(await dialogs(page)).toEqual(open);
    expect(await focusedName(page)).toBe(focused);
    const windows = await page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().windows3d.workspaces[0].windows.filter((w) => w.show).length);
    expect(windows).toBe(2);
  });

  it("the focus ring is 2 px wide, dark inside light, and one of its bands stands 3:1 apart from every sky and window colour", async () => {
    const page = await start();
    type Ring = { where: string; outline: string; outlineColor: string; shadow: string };
    // Widths as drawn on the screen: a window's overlays are scaled by its distance, and its ring's width in its
    // own pixels with them (to the nearest half pixel: the engine snaps a ring's width to whole pixels).
    const ringOf = (where: string, selector?: string) =>
      page.evaluate(
        ([where, selector]) => {
          const element = (selector ? document.querySelector(selector)! : document.activeElement!) as HTMLElement;
          const style = getComputedStyle(element);
          const scale = element.getBoundingClientRect().width / element.offsetWidth;
          const onScreen = (text: string) => text.replace(/(\d+(?:\.\d+)?)px/g, (_all, px) => `${Math.round(Number(px) * scale * 2) / 2}px`);
          return {
            where,
            outline: onScreen(`${style.outlineStyle} ${style.outlineWidth}`),
            outlineColor: style.outlineColor,
            shadow: onScreen(style.boxShadow),
          };
        },
        [where, selector] as const,
      );
    const rings: Ring[] = [];

    await page.keyboard.press("Tab");
    expect(await focusedWindow(page)).toBe(APP_2);
    await runFrames(page, 2);
    await passSettling(page);
    rings.push(await ringOf("a window's title bar", `[data-window="${APP_2}"]:not([data-window-body])`));
    rings.push(await ringOf("a window's body", `[data-window-body="${APP_2}"]`));
    // Drawing the ring is no work for the scene: it stays idle.
    const idle = await framesDrawn(page);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(idle);

    await page.locator(`[data-window="${APP_2}"] [aria-label="Close"]`).focus();
    rings.push(await ringOf("a title-bar control"));
    await toolbarButton(page, "Home").focus();
    rings.push(await ringOf("a toolbar button"));
    await page.keyboard.press("/");
    await expect.poll(() => focusedName(page)).toBe("Search apps");
    rings.push(await ringOf("the launcher's search", ".launcher-search"));
    await page.keyboard.press("ArrowDown");
    rings.push(await ringOf("the launcher's chosen entry", "[role=option][aria-selected=true]"));

    const [inner, outer] = coloursIn(rings[0].outlineColor + " " + rings[0].shadow);
    for (const ring of rings) {
      expect(ring.outline, ring.where).toBe("solid 2px");
      expect(coloursIn(ring.outlineColor), ring.where).toEqual([inner]);
      expect(coloursIn(ring.shadow), ring.where).toEqual([outer]);
      // The light band is as wide as the dark one: outside, a shadow twice the outline's width under it; inside, the outline's own.
      expect(ring.shadow, ring.where).toMatch(ring.where.includes("entry") ? /^rgb\([^)]*\) 0px 0px 0px 2px inset$/ : /0px 0px 0px 4px$/);
    }

    const backgrounds: [string, Rgb][] = [
      ...[CONST_COLOR_VALUE.light, CONST_COLOR_VALUE.dark].flatMap((sky) => coloursIn(sky).map((c): [string, Rgb] => ["sky", c])),
      ["custom sky", parseColour(defaultSettingsParams.customThemeBG.top)!],
      ["custom sky", parseColour(defaultSettingsParams.customThemeBG.bot)!],
      ["window border", parseColour(DEFAULT_BORDER_COLOR)!],
      ...(await page.evaluate(() =>
        (
          [
            ["title bar", '[data-window] [aria-label="Close"]'],
            ["window body", "[data-window-body]"],
            ["toolbar", "[role=toolbar]"],
            ["launcher", "[role=dialog][aria-label='Launch Apps']"],
            ["launcher entry", "[role=option][aria-selected=true]"],
          ] as const
        ).map(([name, selector]) => {
          let element: Element | null = document.querySelector(selector);
          // The colour behind: the nearest one that is not transparent.
          while (element && getComputedStyle(element).backgroundColor === "rgba(0, 0, 0, 0)") element = element.parentElement;
          return [name, element ? getComputedStyle(element).backgroundColor : ""] as const;
        }),
      )).map(([name, colour]): [string, Rgb] => [name, parseColour(colour)!]),
      ["active toolbar button", parseColour(await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--blue-sky")))!],
    ];
    for (const [name, background] of backgrounds) {
      expect(background, name).not.toBeNull();
      const best = Math.max(contrastRatio(inner, background), contrastRatio(outer, background));
      expect(best, `${name} ${background.join()}`).toBeGreaterThanOrEqual(3);
    }
    // So far apart that one band stands 3:1 apart from any colour at all, a sky the user chose too.
    expect(contrastRatio(inner, outer)).toBeGreaterThanOrEqual(9);
  });
});
