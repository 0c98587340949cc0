import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App, type AppOptions } from "./harness/app";
import { seriousViolations } from "./harness/axe";
import { NO_DIALOG_ANIMATIONS } from "./harness/dialogs";
import { SETTLE_FRAMES_MS } from "../scene/frame/settleFrames";
import { framesDrawn, waitForScene } from "./harness/scene";

/** What has the focus, by the name a screen reader gives it (its label, labelling element or text). */
const focused = (page: Page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return "body";
    const labelledBy = element.getAttribute("aria-labelledby");
    // An empty label names nothing (SweetAlert2 gives its buttons one): the text does.
    const label = element.getAttribute("aria-label") || (labelledBy && document.getElementById(labelledBy)?.textContent);
    return (label || element.textContent || "").trim();
  });

/** Presses each key in turn and gives what has the focus after each. */
async function focusAfter(page: Page, keys: string[]): Promise<string[]> {
  const names: string[] = [];
  for (const key of keys) {
    await page.keyboard.press(key);
    names.push(await focused(page));
  }
  return names;
}

const outlineOf = (page: Page, selector?: string) =>
  page.evaluate((selector) => {
    const element = selector ? document.querySelector(selector)! : document.activeElement!;
    const style = getComputedStyle(element);
    return `${style.outlineStyle} ${style.outlineWidth}`;
  }, selector);

describe("popups from the keyboard", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openApp({ skipSplash: true, probe: true, ...options });
    await waitForScene(app.page);
    return app.page;
  }

  it("the launcher: search field focused, Tab kept inside, arrows through the list, Enter opens the first match, Escape", async () => {
    const page = await start();
    const launch = page.getByRole("button", { name: "Launch", exact: true });
    await launch.focus();
    await page.keyboard.press("Enter");
    // The launcher's code loads at its first opening, seconds on a busy machine.
    await expect.poll(() => focused(page), { timeout: 15_000 }).toBe("Search apps");
    expect(await outlineOf(page, ".launcher-search")).toBe("solid 2px");
    expect(await seriousViolations(page, "[role=dialog][aria-label='Launch Apps']")).toEqual([]);

    expect(await focusAfter(page, ["Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"])).toEqual([
      "Add new app shortcut", "Close", "Search apps", "Close", "Add new app shortcut", "Search apps",
    ]);

    const selection = async (key: string) => {
      await page.keyboard.press(key);
      return (await page.getByRole("option", { selected: true }).allTextContents()).join();
    };
    expect(await page.getByRole("option", { selected: true }).count()).toBe(0);
    const moves: [string, string][] = [
      ["ArrowDown", "Project TimeLine"],
      ["ArrowDown", "Income Statement"],
      ["ArrowUp", "Project TimeLine"],
      ["ArrowUp", "Open File"],
      ["ArrowDown", "Project TimeLine"],
    ];
    for (const [key, expected] of moves) expect({ key, selected: await selection(key) }).toEqual({ key, selected: expected });
    expect(await focused(page)).toBe("Search apps");

    await page.keyboard.type("oo");
    expect(await page.getByRole("option", { selected: true }).allTextContents()).toEqual(["Google"]);
    await page.keyboard.press("Enter");
    await expect.poll(() => page.getByRole("dialog", { name: "Launch Apps" }).count()).toBe(0);
    await expect
      .poll(() => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().windows3d.workspaces[0].windows.map((w) => w.title)))
      .toContain("Google");
    // Opened from the toolbar, it gives the focus to the workspace the keyboard was in, not back to the button.
    expect(await focused(page)).toBe("Workspace");

    // Escape closes it, veil and all.
    await launch.focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Search apps");
    await page.keyboard.press("Escape");
    expect(await page.getByRole("dialog", { name: "Launch Apps" }).count()).toBe(0);
    expect(await page.getByTestId("veil").count()).toBe(0);
    expect(await focused(page)).toBe("Workspace");
  });

  it("the theme menu, its custom colours and their picker: arrows, Tab kept inside, Escape one level at a time", async () => {
    const page = await start();
    await page.getByRole("button", { name: "Theme", exact: true }).focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Custom");
    expect(await focusAfter(page, ["ArrowDown", "ArrowDown", "ArrowDown", "End", "Home", "ArrowUp", "Tab", "Shift+Tab"])).toEqual([
      "Light", "Dark", "Custom", "Dark", "Custom", "Dark", "Custom", "Dark",
    ]);

    await page.keyboard.press("Home");
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Top color swatch");
    expect(await seriousViolations(page, "[role=menu][aria-label=Theme]")).toEqual([]);
    expect(await focusAfter(page, ["Tab", "Tab", "ArrowDown", "ArrowUp"])).toEqual([
      "Bottom color swatch", "Top color swatch", "Bottom color swatch", "Top color swatch",
    ]);

    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Color");
    expect(await focusAfter(page, ["Tab", "Tab", "Escape", "Escape", "Escape"])).toEqual([
      "Hue", "Color", "Top color swatch", "Custom", "Workspace",
    ]);
    expect(await page.getByRole("menu").count()).toBe(0);

    // Idle again once closed: the keys drew what they changed and nothing more.
    await page.waitForTimeout(SETTLE_FRAMES_MS[SETTLE_FRAMES_MS.length - 1] + 1000);
    const idle = await framesDrawn(page);
    await page.waitForTimeout(2000);
    expect(await framesDrawn(page)).toBe(idle);
  });

  it("the border colour popover: focus in its picker, Tab kept inside, Escape back to the palette button", async () => {
    const page = await start();
    const palette = page.locator(
      "xpath=//span[normalize-space()='App - 2']/ancestor::div[.//button[@aria-label='Border colour']][1]//button[@aria-label='Border colour']",
    );
    await palette.focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Color");
    expect(await focusAfter(page, ["Tab", "Tab", "Shift+Tab", "Escape"])).toEqual(["Hue", "Color", "Hue", "Border colour"]);
    expect(await page.getByRole("dialog", { name: "Border colour picker" }).count()).toBe(0);
  });

  it("the update dialogs take the focus, keep Tab inside, close on Escape and give the focus back to the workspace", async () => {
    const page = await start({ answers: { "shell:app_version": { value: "0.0.25" }, fetch_latest: { value: "0.0.25" } } });
    await page.addStyleTag({ content: NO_DIALOG_ANIMATIONS });
    const settings = page.getByRole("button", { name: "Settings", exact: true });
    await settings.focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Update Now");
    expect(await focusAfter(page, ["Tab", "Shift+Tab", "Escape"])).toEqual(["Update Now", "Update Now", expect.any(String)]);
    await expect.poll(() => focused(page)).toBe("Workspace");

    // A dialog without a button holds the focus itself; the one after the prompt gives it back all the same.
    await settings.focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Update Now");
    await page.keyboard.press("Enter");
    await expect.poll(() => focused(page)).toBe("Your app is up to date");
    expect(await focusAfter(page, ["Tab", "Escape"])).toEqual(["Your app is up to date", expect.any(String)]);
    await expect.poll(() => focused(page)).toBe("Workspace");
    expect(await page.locator(".swal2-container").count()).toBe(0);
  });

  it("Tab from the page start passes the hidden Dev Settings panel by; the panel shown passes axe", async () => {
    const page = await start({ answers: { fetch_latest: { value: "0.0.25" } } });
    const stops: { name: string; inDevSettings: boolean }[] = [];
    while (stops.at(-1)?.name !== "Dark mode") {
      if (stops.length > 80) throw new Error(`Tab never reached the toolbar: ${JSON.stringify(stops)}`);
      await page.keyboard.press("Tab");
      stops.push({
        name: await focused(page),
        inDevSettings: await page.evaluate(() => document.activeElement?.closest('[data-window-body="0:3"]') != null),
      });
    }
    expect(stops.filter((stop) => stop.inDevSettings)).toEqual([]);

    await page.getByRole("button", { name: "Settings", exact: true }).click({ clickCount: 3 });
    await page.getByRole("button", { name: "DevMod" }).click();
    await expect.poll(() => page.getByRole("tablist", { name: "Settings" }).count()).toBe(1);
    // The panel lies beneath the canvas, which lets it show through: to axe every colour of it would be
    // hidden behind the canvas, and no contrast could be judged.
    await page.evaluate(() => document.querySelectorAll("canvas").forEach((canvas) => (canvas.style.visibility = "hidden")));
    // The first tab, the toggles of StickyWindows, and a switch that is on.
    for (const tab of ["MagneticRepulsion", "StickyWindows", "WindowPeekSettings"]) {
      await page.getByRole("tab", { name: tab, exact: true }).dispatchEvent("click");
      expect({ tab, violations: await seriousViolations(page, '[data-window-body="0:3"]') }).toEqual({ tab, violations: [] });
    }
  });
});
