import { afterEach, describe, expect, it } from "vitest";
import { openApp, type App } from "./harness/app";
import { NO_DIALOG_ANIMATIONS } from "./harness/dialogs";
import type { Page } from "playwright-core";
import { cameraOf, passSplash, runFrames, settleStart, splashShown, waitForScene } from "./harness/scene";

const statusLine = (app: App) => app.page.locator("[data-boot-splash] h2").textContent();
const stored = async (page: Page) => JSON.parse((await page.evaluate(() => localStorage.getItem("settings"))) ?? "{}");
const bodyBackground = (page: Page) => page.evaluate(() => getComputedStyle(document.body).backgroundImage);

/** Drags a react-colorful picker's saturation square to its top right corner: full colour at the current hue. */
async function pickFullColour(page: Page) {
  const square = (await page.locator(".react-colorful__saturation").last().boundingBox())!;
  await page.mouse.move(square.x + square.width / 2, square.y + square.height / 2);
  await page.mouse.down();
  await page.mouse.move(square.x + square.width + 50, square.y - 50); // beyond the corner: clamped to it
  await page.mouse.up();
}


const state = (app: App) => app.page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());

describe("boot splash and root layout", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  it("follows provisioning as the host reports it, never ahead, and gives way once the workspace has drawn", async () => {
    // The workspace's code is held back until the reports are through: until it has drawn, the splash stays.
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    app = await openApp({
      fakeClock: true,
      // The container launch never answers: the splash does not wait for provisioning.
      answers: { my_custom_command: { value: "ok" } },
      beforeLoad: (page) => page.route(/\/RootLayout\.[^/]*\.js$/, async (route) => {
        await held;
        await route.continue();
      }),
    });
    const { page } = app;
    await expect.poll(() => statusLine(app!)).toBe("Checking requirements");
    await expect(page.getByRole("heading", { name: "TESSARY-APP" }).isVisible()).resolves.toBe(true);
    // Sent as the page starts, the document server after the toolchain it runs on.
    await expect.poll(commands).toEqual(["my_custom_command", "run_onlyoffice_docker"]);
    // However long the page waits, the line moves only with the host's reports.
    await page.clock.fastForward(15_000);
    expect(await statusLine(app)).toBe("Checking requirements");

    const running = (command: string) => ({ steps: [{ command, label: "…", state: "running" }] });
    const reports: [object, string][] = [
      [{ status: "installing", ...running("my_custom_command") }, "Checking Colima... 50%"],
      [{ status: "installing", ...running("run_onlyoffice_docker") }, "Checking OnlyOffice ...90%"],
      [{ status: "starting", steps: [] }, "Starting ...100%"],
      // A failure after that leaves the line where the work got to.
      [{ status: "failed", reason: "docker: gone", ...running("my_custom_command") }, "Starting ...100%"],
    ];
    for (const [index, [report, line]] of reports.entries()) {
      await app.emitHostEvent("provisioning", { sequence: index + 1, ...report });
      await expect.poll(() => statusLine(app!)).toBe(line);
    }
    expect(await splashShown(page)).toBe(true);

    // The workspace mounts behind the splash once its code is there; its first frame ends the splash.
    release();
    await passSplash(page);
    await expect
      .poll(() => page.getByRole("toolbar").getByRole("button").allTextContents())
      .toEqual(["Dark mode", "Theme", "Settings", "Home", "Launch", "Overview", "Keys", "Failed"]);
    await page.clock.fastForward(60_000);
    expect(await commands()).toEqual(["my_custom_command", "run_onlyoffice_docker"]);

    async function commands() {
      return app!.calls.map((call) => call.cmd).filter((cmd) => cmd === "my_custom_command" || cmd === "run_onlyoffice_docker");
    }
  });

  it("shows the workspace without waiting for provisioning, and sets up no document server on a failed toolchain", async () => {
    app = await openApp({ fakeClock: true, answers: { my_custom_command: { error: "brew: not found" } } });
    const { page } = app;
    await passSplash(page);
    await expect.poll(() => page.getByRole("toolbar").isVisible()).toBe(true);
    await expect.poll(() => app!.consoleLines.some((line) => line.includes("brew: not found"))).toBe(true);
    const sent = app.calls.map((call) => call.cmd);
    expect(sent).toContain("my_custom_command");
    expect(sent).not.toContain("run_onlyoffice_docker");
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

describe("themes, border colours, update check and developer mode", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  it("Dark and a custom red top colour show on the page and are stored; a title bar's colour is stored on its window", async () => {
    app = await openApp({ fakeClock: true, probe: true });
    const { page } = app;
    await waitForScene(page);
    await settleStart(page);
    const theme = page.getByRole("button", { name: "Theme" });

    await theme.click();
    await page.getByRole("menuitem", { name: "Dark" }).click();
    expect(await bodyBackground(page)).toBe("linear-gradient(rgb(0, 0, 0) 0%, rgb(0, 0, 0) 50%, rgb(241, 241, 241) 100%)");
    expect((await stored(page)).theme).toBe("dark");
    expect((await state(app)).main.theme).toBe("dark");

    await page.getByRole("menuitem", { name: "Custom" }).click();
    // The stored default colours show at once: black over the upper half, blending into white.
    expect(await bodyBackground(page)).toBe("linear-gradient(rgb(0, 0, 0) 0%, rgb(0, 0, 0) 50%, rgb(255, 255, 255) 100%)");
    await page.getByRole("menuitem", { name: "Top color swatch" }).click();
    await pickFullColour(page);
    expect(await bodyBackground(page)).toBe("linear-gradient(rgb(255, 0, 0) 0%, rgb(255, 0, 0) 50%, rgb(255, 255, 255) 100%)");
    expect(await stored(page)).toMatchObject({ theme: "custom", customThemeBG: { top: "#ff0000", bot: "#ffffff" } });
    expect((await state(app)).main).toMatchObject({ theme: "custom", customThemeBG: { top: "#ff0000", bot: "#ffffff" } });

    // A press outside closes the menu; reopening it shows the picked colours in place.
    await page.mouse.click(40, 40);
    await page.mouse.click(40, 40);
    expect(await page.getByRole("menu").count()).toBe(0);
    await theme.click();
    expect(await bodyBackground(page)).toContain("rgb(255, 0, 0) 50%");
    await theme.click();

    const palette = page.locator(
      "xpath=//span[normalize-space()='App - 2']/ancestor::div[.//button[@aria-label='Border colour']][1]//button[@aria-label='Border colour']",
    );
    const box = (await palette.boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await pickFullColour(page); // starts at white, whose hue is red
    const windows = (await state(app)).windows3d.workspaces[0].windows;
    expect(windows.find((w) => w.title === "App - 2")?.borderColor).toBe("#ff0000");
    expect(windows.filter((w) => w.borderColor === "#ff0000")).toHaveLength(1);
  });

  it("with no release server the check says it failed and why, offers nothing, and waits for an answer under way", async () => {
    const noServer = "Host setting release_server_url is not set";
    app = await openApp({
      fakeClock: true,
      probe: true,
      answers: { "shell:app_version": { value: "0.0.25" }, fetch_latest: { error: noServer }, "shell:installed_by": { value: "application" } },
    });
    const { page } = app;
    await page.addStyleTag({ content: NO_DIALOG_ANIMATIONS });
    await waitForScene(page);
    await settleStart(page);
    const title = page.locator(".swal2-title");
    const body = page.locator(".swal2-html-container");
    const confirm = page.getByRole("button", { name: "Update Now" });

    await page.getByRole("button", { name: "Settings" }).click();
    await expect.poll(() => app!.consoleLines.filter((l) => l.includes(noServer)).length).toBe(2);
    await confirm.click();
    await expect.poll(() => title.textContent()).toBe("Could not check for updates");
    expect(await body.textContent()).toBe(`The newest version could not be read from the release server: ${noServer}`);
    expect(await confirm.count()).toBe(0);
    await page.keyboard.press("Escape");
    await expect.poll(() => page.locator(".swal2-container").count()).toBe(0);

    // The server is back, but its answer comes only after the prompt is confirmed.
    let answer: ((version: string) => void) | undefined;
    app.answers.fetch_latest = () => new Promise((resolve) => (answer = (version) => resolve({ value: version })));
    await page.getByRole("button", { name: "Settings" }).click();
    await confirm.click();
    await expect.poll(() => title.textContent()).toBe("Checking for Updates");
    await expect.poll(() => answer !== undefined).toBe(true);
    answer!("0.0.26");
    await expect.poll(() => title.textContent()).toBe("New version available");
    expect(await body.innerText()).toBe("Current version: v0.0.25\nNext version: v0.0.26");
  });

  it("the update dialog: up to date, install refused, install with its progress and relaunch; then developer mode by a triple click", async () => {
    app = await openApp({
      fakeClock: true,
      probe: true,
      answers: {
        "shell:app_version": { value: "0.0.25" },
        fetch_latest: { value: "0.0.25" },
        download_and_install_app: { error: "download failed" },
        "shell:relaunch": { value: null },
        "shell:installed_by": { value: "application" },
      },
    });
    const { page } = app;
    await page.addStyleTag({ content: NO_DIALOG_ANIMATIONS });
    await waitForScene(page);
    await settleStart(page);
    const settings = page.getByRole("button", { name: "Settings" });
    const title = page.locator(".swal2-title");
    const confirm = page.getByRole("button", { name: "Update Now" });
    const dialogGone = () => expect.poll(() => page.locator(".swal2-container").count()).toBe(0);
    const sent = (cmd: string) => app!.calls.filter((c) => c.cmd === cmd).length;
    const latestSeen = (version: string) =>
      expect.poll(() => app!.consoleLines.filter((l) => l.startsWith(`latest version ${version}`)).length);

    await settings.click();
    expect(await title.textContent()).toBe("Check for Updates");
    await latestSeen("0.0.25").toBe(2); // at mount and again with this check
    await confirm.click();
    await expect.poll(() => title.textContent()).toBe("Your app is up to date");
    expect(await page.locator(".swal2-html-container").textContent()).toBe("v0.0.25");
    await page.keyboard.press("Escape");
    await dialogGone();

    app.answers.fetch_latest = { value: "0.0.26" };
    await settings.click();
    await latestSeen("0.0.26").toBe(1);
    await confirm.click();
    await expect.poll(() => title.textContent()).toBe("New version available");
    expect(await page.locator(".swal2-html-container").innerText()).toBe("Current version: v0.0.25\nNext version: v0.0.26");
    await confirm.click();
    await dialogGone();
    await expect.poll(() => page.locator(".notice").allTextContents()).toEqual(["Update failed: download failed✕"]);
    expect(sent("shell:relaunch")).toBe(0);

    // A copy the package manager installed is told of the new version and offered nothing to install.
    app.answers["shell:installed_by"] = { value: "package_manager" };
    await settings.click();
    await latestSeen("0.0.26").toBe(2);
    await confirm.click();
    await expect.poll(() => page.locator(".swal2-html-container").innerText()).toContain("installed by your package manager, which installs the update");
    expect(await confirm.isVisible()).toBe(false);
    await page.keyboard.press("Escape");
    await dialogGone();
    expect(sent("download_and_install_app")).toBe(1);
    app.answers["shell:installed_by"] = { value: "application" };

    // While the host installs, its progress events move the bar; its answer brings the restart.
    let installed: (() => void) | undefined;
    app.answers.download_and_install_app = () => new Promise((resolve) => (installed = () => resolve({ value: null })));
    await settings.click();
    await latestSeen("0.0.26").toBe(3);
    await confirm.click();
    await expect.poll(() => title.textContent()).toBe("New version available");
    await confirm.click();
    await expect.poll(() => title.textContent()).toBe("Updating");
    await expect.poll(() => installed !== undefined).toBe(true);
    const bar = page.getByRole("progressbar", { name: "Update progress" });
    const label = page.locator(".update-progress-label");
    const barValue = () => bar.evaluate((element) => (element as HTMLProgressElement).value);
    await app.emitHostEvent("update_progress", { step: "downloading", received: 0, total: 6_000_000 });
    await expect.poll(() => label.textContent()).toBe("Downloading 0 B of 6.0 MB");
    await app.emitHostEvent("update_progress", { step: "downloading", received: 1_500_000, total: 6_000_000 });
    await expect.poll(() => label.textContent()).toBe("Downloading 1.5 MB of 6.0 MB");
    expect(await barValue()).toBe(0.25);
    await app.emitHostEvent("update_progress", { step: "verifying" });
    await expect.poll(() => label.textContent()).toBe("Verifying");
    expect(await barValue()).toBe(1);
    await app.emitHostEvent("update_progress", { step: "installing" });
    await expect.poll(() => label.textContent()).toBe("Installing");
    expect(sent("shell:relaunch")).toBe(0);
    installed!();
    await expect.poll(() => sent("shell:relaunch")).toBe(1);
    expect(await label.textContent()).toBe("Restarting");
    expect(sent("download_and_install_app")).toBe(2);
    // Events after the answer belong to no update on screen.
    await app.emitHostEvent("update_progress", { step: "downloading", received: 1, total: 2 });
    expect(await label.textContent()).toBe("Restarting");
    await page.keyboard.press("Escape");
    await dialogGone();

    // The first two clicks are ordinary ones (the second closes the prompt the first opened); the
    // third switches developer mode on. From then on every click keeps it on and opens nothing.
    await settings.click({ clickCount: 3 });
    await expect.poll(async () => (await state(app!)).windows3d.isDevModeActive).toBe(true);
    await dialogGone();
    await settings.click();
    expect(await page.locator(".swal2-container").count()).toBe(0);

    const devSettingsShown = async () =>
      (await state(app!)).windows3d.workspaces[0].windows.find((w) => w.name === "settings")!.show;
    const devMode = page.getByRole("button", { name: "DevMod" });
    await devMode.click();
    await expect.poll(devSettingsShown).toBe(true);
    await devMode.click();
    await expect.poll(devSettingsShown).toBe(false);

    await page.getByRole("button", { name: "Home" }).click();
    expect(await devMode.count()).toBe(0);
  });

  it("an update rolled back before this start is told in a notice", async () => {
    const note = "The update to version 9.9.9 was rolled back: it exited with status 1 before loading its page";
    app = await openApp({ skipSplash: true, answers: { "shell:update_rollback": { value: note } } });
    await expect
      .poll(() => app!.page.locator(".notice").allTextContents())
      .toEqual([`${note}. The version you had before is running again.✕`]);
  });
});
