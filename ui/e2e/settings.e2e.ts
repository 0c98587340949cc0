import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App } from "./harness/app";
import { passSplash, runFrames, waitForScene } from "./harness/scene";

const params = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().settings.params);
const stored = async (page: Page) => JSON.parse((await page.evaluate(() => localStorage.getItem("settings"))) ?? "{}");

/** Opens the Dev Settings window: developer mode by a triple click on Settings, then Dev Mode. */
async function openDevSettings(page: Page) {
  await page.getByRole("button", { name: "Settings" }).click({ clickCount: 3 });
  await page.getByRole("button", { name: "DevMod" }).click();
  // The window is placed in front of the camera once shown, and drawn on the following frames.
  await runFrames(page, 2);
  await page.clock.fastForward(200);
  await runFrames(page, 2);
  expect(await page.getByRole("tablist", { name: "Settings" }).count()).toBe(1);
}

/** The panel lies in the scene's 3D overlay; its controls are driven through the page, not by screen position. */
const chooseTab = (page: Page, tab: string) => page.getByRole("tab", { name: tab, exact: true }).dispatchEvent("click");
const editor = (page: Page) => page.getByRole("tabpanel");

describe("Dev Settings panel", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  it("every editor stores its field at once; Walls and Camera are empty; a stored 0 speed comes back as 0.1", async () => {
    app = await openApp({ fakeClock: true, probe: true, answers: { fetch_latest: { value: "0.0.25" } } });
    const { page } = app;
    await passSplash(page);
    await openDevSettings(page);

    // Keyboard on the sliders, typing in the boxes.
    await page.getByRole("slider", { name: "Distance from the camera to the window (works when Y >)" }).press("ArrowRight");
    expect((await stored(page)).mrDistances).toEqual({ x: 1.8, y: 1.9, z: 5 });

    const cases: [string, (panel: ReturnType<typeof editor>) => Promise<void>, (s: Record<string, unknown>) => unknown, unknown][] = [
      ["MoveOffScreen", (p) => p.getByRole("textbox").fill("0"), (s) => s.speedMoveOffScreen, 0],
      ["MoveOffDistance", (p) => p.getByRole("slider").press("End"), (s) => s.moveOffDistanceInFullscreen, 500],
      ["CameraNav", (p) => p.getByRole("textbox", { name: "Axis Z" }).fill("25"), (s) => s.cameraNavSpeed, { x: 0.01, y: 0.01, z: 0.02 }],
      ["StickyWindows", (p) => p.getByRole("button", { name: "Enable X-Sticking" }).dispatchEvent("click"), (s) => (s.stickyWindows as { xAllow: boolean }).xAllow, false],
      ["DefaultWinLoc", (p) => p.getByRole("slider", { name: "Axis Z" }).fill("10"), (s) => s.defaultWinPosition, { y: 5, z: -10 }],
      ["InvertGestureSettings", (p) => p.getByRole("switch", { name: "Invert Y-Axis Gesture" }).press("Enter"), (s) => [s.InvertedXAxis, s.InvertedYAxis, s.InvertedZAxis], [false, true, false]],
      ["TitleFontSize", (p) => p.getByRole("textbox").fill("40"), (s) => s.titleFontSize, 36],
      ["ZoomInertiaSettings", (p) => p.getByRole("textbox").fill("1"), (s) => s.zoomInertiaValue, 0.015],
      ["WindowPeekSettings", (p) => p.getByRole("spinbutton", { name: "Trigger Windows Peeking Value" }).fill("400"), (s) => s.differenceBetweenWindowPeeking, 300],
    ];
    for (const [tab, change, field, expected] of cases) {
      await chooseTab(page, tab);
      await change(editor(page));
      expect({ tab, value: field(await stored(page)) }).toEqual({ tab, value: expected });
    }
    expect(await editor(page).getByRole("spinbutton").count()).toBe(2);
    await editor(page).getByRole("switch", { name: "Windows Peeking Control" }).dispatchEvent("click");
    expect(await editor(page).getByRole("spinbutton").count()).toBe(0);
    expect((await stored(page)).differenceBetweenWindowPeeking).toBe(300);

    for (const tab of ["Walls", "Camera"]) {
      await chooseTab(page, tab);
      expect(await editor(page).evaluate((e) => e.childElementCount)).toBe(0);
    }

    // Letters are refused: the field keeps its value, the box shows it and says why.
    await chooseTab(page, "CameraNav");
    const axisX = editor(page).getByRole("textbox", { name: "Axis X" });
    await axisX.fill("abc");
    expect((await stored(page)).cameraNavSpeed).toEqual({ x: 0.01, y: 0.01, z: 0.02 });
    expect(await axisX.inputValue()).toBe("10");
    expect(await editor(page).getByRole("status").textContent()).toBe("Numbers only");

    await page.reload();
    await waitForScene(page);
    const after = await params(page);
    expect(after.speedMoveOffScreen).toBe(0.1);
    expect(after.stickyWindows.xAllow).toBe(false);
    expect(after.cameraNavSpeed).toEqual({ x: 0.01, y: 0.01, z: 0.01 });
  });

  it("Config: Export copies the record and notifies; Import applies a sensitivity and nothing for words", async () => {
    let clipboard = "";
    app = await openApp({
      fakeClock: true,
      probe: true,
      answers: {
        fetch_latest: { value: "0.0.25" },
        "shell:clipboard_write_text": (m) => ((clipboard = String(m.text)), { value: null }),
        "shell:clipboard_read_text": () => ({ value: clipboard }),
        "shell:notification_notify": { value: null },
      },
    });
    const { page } = app;
    await passSplash(page);
    await openDevSettings(page);
    await chooseTab(page, "Config");
    const panel = editor(page);
    const shownText = await panel.getByRole("textbox", { name: "Config" }).inputValue();
    expect(JSON.parse(shownText)).toEqual(await params(page));

    await panel.getByRole("button", { name: "Export" }).dispatchEvent("click");
    await expect.poll(() => panel.getByRole("status").textContent()).toBe("Config copied!");
    expect(clipboard).toBe(shownText);
    expect(app.calls.filter((c) => c.cmd === "shell:notification_notify")).toMatchObject([
      { title: "Notification", body: "Copied to clipboard" },
    ]);

    // Words on the clipboard: nothing applied, the text and the message stay as they were.
    clipboard = "plain words";
    await panel.getByRole("button", { name: "Import" }).dispatchEvent("click");
    await expect.poll(() => app!.calls.filter((c) => c.cmd === "shell:clipboard_read_text").length).toBe(1);
    await page.clock.fastForward(100);
    expect(await panel.getByRole("status").textContent()).toBe("Config copied!");
    expect(await panel.getByRole("textbox", { name: "Config" }).inputValue()).toBe(shownText);

    clipboard = '{"sensitivity": 7, "titleFontSize": 30}';
    await panel.getByRole("button", { name: "Import" }).dispatchEvent("click");
    await expect.poll(() => panel.getByRole("status").textContent()).toBe("Config updated!");
    expect(await stored(page)).toMatchObject({ sensitivity: 7, titleFontSize: 24 });
    expect(JSON.parse(await panel.getByRole("textbox", { name: "Config" }).inputValue()).sensitivity).toBe(7);
  });
});
