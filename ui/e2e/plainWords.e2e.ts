import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { WindowRecord } from "../store";
import type { App, AppOptions } from "./harness/app";
import { seriousViolations } from "./harness/axe";
import { settleStart, waitForScene } from "./harness/scene";
import { chooseApp, openLauncher, openWorkspace } from "./harness/workspace";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
const launcher = (page: Page) => page.getByRole("dialog", { name: "Launch Apps" });
const listed = (page: Page) => launcher(page).getByRole("option").allTextContents();
const notices = (page: Page) => page.getByRole("region", { name: "Notices" }).locator(".notice");
const launchedWindows = async (page: Page) => (await state(page)).windows3d.workspaces[0].windows.filter((w) => w.workspaceKey >= 10);
const storedSettings = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem("settings") ?? "{}") as { planeDatas?: WindowRecord[]; appShortcuts?: unknown });

describe("nothing the user does goes unanswered, and what is said is in the user's words", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openWorkspace(options);
    return app.page;
  }

  // Nothing listens on these ports on a test machine.
  it.each([
    ["Project TimeLine", "http://localhost:5909/"],
    ["Blueprint", "http://localhost:5912/"],
    ["Google", "http://localhost:5902/"],
  ])("%s, whose application is not running, opens a window that says so and names %s", async (title, address) => {
    const page = await start();
    await chooseApp(page, title);
    await expect.poll(async () => (await launchedWindows(page)).map((w) => [w.title, w.src])).toEqual([[title, address]]);
    const frame = page.locator("iframe[srcdoc]");
    await expect.poll(() => frame.count()).toBe(1);
    const words = await frame.contentFrame().locator("main").textContent();
    expect(words).toContain("This application is not running");
    expect(words).toContain(`Nothing answered at ${address}. Start the application, then try again.`);
    expect(await frame.contentFrame().getByRole("button", { name: "Try again" }).count()).toBe(1);
  });

  it("lists a catalog name once, though the catalog holds it twice", async () => {
    const page = await start();
    await openLauncher(page);
    // The list fills in once the launcher's part has arrived.
    await expect.poll(async () => (await listed(page)).length).toBeGreaterThan(0);
    expect((await listed(page)).filter((name) => name === "Property Design")).toHaveLength(1);
  });

  async function openShortcutForm(page: Page) {
    await openLauncher(page);
    await launcher(page).getByRole("button", { name: "Add new app shortcut" }).click();
    return page.getByRole("form", { name: "Add app shortcut" });
  }

  it("refuses a shortcut's bad input in plain words, and nothing in the form or a notice beside it is an accessibility fault", async () => {
    const page = await start({ answers: { fetch_file: { error: "Failed to send request: Couldn't connect to server" } } });
    // A notice that stays, for the check below with both on screen.
    await chooseApp(page, "Only Office - Document");
    await expect.poll(() => notices(page).count()).toBe(1);
    const form = await openShortcutForm(page);
    for (const [title, address, said, invalid] of [
      ["", "http://localhost:6000/", "Give the shortcut a title.", "Title"],
      ["Google", "http://localhost:6000/", 'There is already an app called "Google". Choose another title.', "Title"],
      ["Wiki", "localhost:6000", "The address must start with http:// or https://, such as http://localhost:5913/", "Address"],
      ["Wiki", "file:///etc/passwd", "The address must start with http:// or https://, such as http://localhost:5913/", "Address"],
    ]) {
      await form.getByLabel("Title").fill(title);
      await form.getByLabel("Address").fill(address);
      await form.getByRole("button", { name: "Add shortcut" }).click();
      expect(await form.getByRole("alert").textContent()).toBe(said);
      expect(await form.getByLabel(invalid).getAttribute("aria-invalid")).toBe("true");
    }
    expect((await storedSettings(page)).appShortcuts ?? []).toEqual([]);
    expect(await notices(page).count()).toBe(1);
    // axe waits on timers, which move only while the page clock runs.
    await page.clock.resume();
    expect(await seriousViolations(page, '[role="dialog"][aria-label="Launch Apps"]')).toEqual([]);
    expect(await seriousViolations(page, '[aria-label="Notices"]')).toEqual([]);
  }, 240_000);

  it("adds a shortcut of one's own, kept with the settings, that opens its address after a reload", async () => {
    const page = await start();
    const form = await openShortcutForm(page);
    await form.getByLabel("Title").fill(" Wiki ");
    await form.getByLabel("Address").fill("http://localhost:6000/");
    await form.getByRole("button", { name: "Add shortcut" }).click();
    expect(await form.count()).toBe(0);
    expect(await listed(page)).toContain("Wiki");
    expect((await storedSettings(page)).appShortcuts).toEqual([{ title: "Wiki", address: "http://localhost:6000/" }]);

    await page.reload();
    await waitForScene(page);
    await settleStart(page);
    await chooseApp(page, "Wiki");
    await expect.poll(async () => (await launchedWindows(page)).map((w) => [w.title, w.src])).toEqual([["Wiki", "http://localhost:6000/"]]);
  }, 240_000);

  it("shows the moon button's dark mode by its pressed look and says what it does", async () => {
    const page = await start();
    const button = page.getByRole("button", { name: "Dark mode" });
    expect(await button.getAttribute("aria-pressed")).toBe("false");
    await button.click();
    expect(await button.getAttribute("aria-pressed")).toBe("true");
    expect((await state(page)).main.theme).toBe("dark");
    await button.click();
    expect(await button.getAttribute("aria-pressed")).toBe("false");
    expect((await state(page)).main.theme).toBe("light");
  });

  it("a new document without a document server says so in plain words, with the host's text on Details and the status panel a click away, and stays", async () => {
    const technical = "Failed to send request: Failed to connect to localhost port 80 after 0 ms: Couldn't connect to server";
    const page = await start({ answers: { fetch_file: { error: technical } } });
    await chooseApp(page, "Only Office - Document");
    const notice = page.getByRole("alert", { name: "The document server is not running. Open the status panel to set it up." });
    await expect.poll(() => notice.count()).toBe(1);
    expect(await notice.textContent()).not.toContain("localhost port 80");
    expect(app!.consoleLines.some((line) => line.includes(technical))).toBe(true);

    await notice.getByRole("button", { name: "Details" }).click();
    expect(await notice.textContent()).toContain(technical);
    await page.clock.fastForward(60_000);
    expect(await notice.count()).toBe(1);

    await notice.getByRole("button", { name: "Open the status panel" }).click();
    expect(await page.getByRole("dialog", { name: "Document server" }).count()).toBe(1);
    expect(await notices(page).count()).toBe(0);
  });

  it("titles an opened image's window with the file's name, and keeps the title it is restored by in its record", async () => {
    const page = await start({
      answers: { "shell:dialog_open": { value: "/home/me/pictures/cat on mat.png" }, upload_file: { value: "data:image/png;base64,AAAA" } },
    });
    await chooseApp(page, "Open File");
    await expect.poll(async () => (await launchedWindows(page)).length).toBe(1);
    const [window] = await launchedWindows(page);
    expect(window).toMatchObject({ title: "Only Office", fileName: "cat on mat.png" });
    const titleBar = page.locator(`[data-window="${window.id}"]:not([data-window-body])`);
    await expect.poll(() => titleBar.textContent()).toContain("cat on mat.png");
    expect(await titleBar.textContent()).not.toContain("Only Office");
    await expect.poll(async () => (await storedSettings(page)).planeDatas?.filter((r) => r.workspaceKey >= 10)).toMatchObject([
      { title: "Only Office", fileName: "cat on mat.png", src: "data:image/png;base64,AAAA" },
    ]);
  });
});
