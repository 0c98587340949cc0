import { afterEach, describe, expect, it } from "vitest";
import { openApp, type App } from "./harness/app";
import { cameraOf, runFrames, settleStart, waitForScene } from "./harness/scene";

const statusLine = (app: App) => app.page.locator("h2").textContent();
const workspaceShown = (app: App) => app.page.evaluate(() => document.querySelector(".Tessary_app") !== null);
const state = (app: App) => app.page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());

describe("boot splash and root layout", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  it("runs its timers whatever the host answers: status lines, both commands in order, workspace at 20 s", async () => {
    // The toolchain installation fails; the container launch never answers.
    app = await openApp({ fakeClock: true, answers: { my_custom_command: { error: "brew: not found" } } });
    const { page } = app;
    await expect.poll(() => statusLine(app!)).toBe("Checking requirements");
    await expect(page.getByRole("heading", { name: "TESSARY-APP" }).isVisible()).resolves.toBe(true);

    const timeline: [number, string][] = [
      [4900, "Checking requirements"],
      [100, "Checking Colima... 50%"],
      [5000, "Checking OnlyOffice ...90%"],
      [5000, "Starting ...100%"],
    ];
    for (const [step, line] of timeline) {
      await page.clock.fastForward(step);
      expect(await statusLine(app)).toBe(line);
    }
    const commands = () => app!.calls.map((call) => call.cmd).filter((cmd) => !cmd.startsWith("shell:") && cmd !== "fetch_latest");
    expect(commands()).toEqual(["my_custom_command", "run_onlyoffice_docker"]);
    expect(app.consoleLines.some((line) => line.includes("brew: not found"))).toBe(true);
    expect(await workspaceShown(app)).toBe(false);

    await page.clock.fastForward(4900);
    expect(await workspaceShown(app)).toBe(false);
    await page.clock.fastForward(100);
    expect(await workspaceShown(app)).toBe(true);
    const labels = await page.getByRole("toolbar").getByRole("button").allTextContents();
    expect(labels).toEqual(["Demo", "Theme", "Settings", "Home", "Launch"]);
    await page.clock.fastForward(60_000);
    expect(commands()).toEqual(["my_custom_command", "run_onlyoffice_docker"]);
  });

  it("Home resets the store but not the stored settings, and puts the camera back at its start", async () => {
    app = await openApp({ fakeClock: true, probe: true, storedSettings: '{"titleFontSize":30}' });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    await page.mouse.move(640, 300);
    await page.mouse.wheel(300, 200);
    await expect.poll(async () => (await cameraOf(page)).x).toBe(3);

    await page.getByRole("button", { name: "Home" }).click();
    await runFrames(page, 2);
    expect(await cameraOf(page)).toEqual({ x: 0, y: 2.5, z: 5 });
    const after = await state(app);
    expect(after.main.theme).toBe("null");
    expect(after.windows3d.isDevModeActive).toBe(false);
    expect(after.settings.params.titleFontSize).toBe(30);
  });
});
