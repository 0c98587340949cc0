import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { WindowRecord } from "../store";
import type { App, AppOptions } from "./harness/app";
import { chooseApp, openLauncher, openWorkspace } from "./harness/workspace";
import type { HostAnswer } from "./harness/hostBridge";
import { cameraOf, pinch, runFrames, settleStart, waitForScene } from "./harness/scene";

const PREFIX = "http://localhost/example/editor?fileName=";

const state = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state());
/** The windows the launcher opened in workspace `ws`. */
const launchedWindows = async (page: Page, ws: number) =>
  (await state(page)).windows3d.workspaces[ws]?.windows.filter((w) => w.workspaceKey >= 10) ?? [];
/** The remembered records the launcher stored, as the page stored them. */
const storedRecords = (page: Page) =>
  page.evaluate(() =>
    ((JSON.parse(localStorage.getItem("settings") ?? "{}").planeDatas ?? []) as WindowRecord[]).filter((r) => r.workspaceKey >= 10),
  );
const listed = (page: Page) => page.getByRole("dialog", { name: "Launch Apps" }).getByRole("option").allTextContents();
const popupCount = (page: Page) => page.getByRole("dialog", { name: "Launch Apps" }).count();


describe("the app launcher in the page", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openWorkspace(options);
    return app.page;
  }

  it("searches the catalog, keeps the search text, and opens Google in front of the veil it then lifts", async () => {
    const page = await start();
    await openLauncher(page);
    expect((await state(page)).main.overlayType).toBe("bottools");
    expect(await page.getByTestId("veil").count()).toBe(1);
    expect(await listed(page)).toEqual([
      "Project TimeLine", "Income Statement", "Property Design", "Blueprint", "New Portal",
      "Only Office - Document", "Only Office - Sheets", "Google", "Open File",
    ]);
    const search = page.getByPlaceholder("Search apps");
    await search.fill("OFFICE");
    expect(await listed(page)).toEqual(["Only Office - Document", "Only Office - Sheets"]);
    await search.fill("settings");
    expect(await listed(page)).toEqual([]);

    // A press outside closes it; the Minus (close) control too; the search text stays.
    await page.mouse.click(640, 100);
    expect(await popupCount(page)).toBe(0);
    expect((await state(page)).main.overlayType).toBe("none");
    await openLauncher(page);
    expect(await search.inputValue()).toBe("settings");
    expect(await listed(page)).toEqual([]);
    await page.getByRole("dialog", { name: "Launch Apps" }).getByRole("button", { name: "Close" }).click();
    expect(await popupCount(page)).toBe(0);

    await openLauncher(page);
    await search.fill("");
    await page.getByRole("option").filter({ hasText: "Google" }).click();
    expect(await popupCount(page)).toBe(0);
    const after = await state(page);
    expect(after.main.overlayType).toBe("none");
    expect(await page.getByTestId("veil").count()).toBe(0);
    expect(after.main.selectedApp?.name).toBe("Google");
    const windows = await launchedWindows(page, 0);
    expect(windows).toMatchObject([{ name: "app_1", title: "Google", src: "http://localhost:5902/", workspaceId: 0 }]);
    const records = await storedRecords(page);
    expect(records).toHaveLength(1);
    expect(records[0]).toMatchObject({ title: "Google", workspaceId: 0, workspaceKey: windows[0].workspaceKey });
    expect(records[0].workspaceKey).toBeGreaterThanOrEqual(100);
    expect(records[0].workspaceKey).toBeLessThanOrEqual(10000);
    expect(app!.consoleLines).toContain(`new saved window ${records[0].workspaceKey}`);
  });

  it("remembers a new document once the host has made it; a failed request or a cancelled dialog adds no window and remembers nothing", async () => {
    let answerDocument!: (answer: HostAnswer) => void;
    const chosenFiles = [null, "/home/me/big.png"];
    // Larger than what the page's storage holds.
    const hugeImage = `data:image/png;base64,${"A".repeat(6_000_000)}`;
    const page = await start({
      answers: {
        fetch_file: (message) =>
          message.fileExt === "docx"
            ? new Promise<HostAnswer>((resolve) => (answerDocument = resolve))
            : { error: "Failed to send request: Connection refused" },
        "shell:dialog_open": () => ({ value: chosenFiles.shift() }),
        upload_file: { value: hugeImage },
      },
    });

    await chooseApp(page, "Only Office - Document");
    await expect.poll(() => app!.calls.filter((c) => c.cmd === "fetch_file").map((c) => c.fileExt)).toEqual(["docx"]);
    await runFrames(page, 2);
    expect(await storedRecords(page)).toEqual([]);
    expect(await launchedWindows(page, 0)).toEqual([]);
    answerDocument({ value: "new (2).docx" });
    await expect.poll(() => storedRecords(page)).toMatchObject([
      { title: "Only Office - Document", src: `${PREFIX}new (2).docx`, fileType: "docx", workspaceId: 0 },
    ]);
    expect(await launchedWindows(page, 0)).toMatchObject([
      { title: "Only Office", src: `${PREFIX}new (2).docx`, fileType: "docx", workspaceKey: (await storedRecords(page))[0].workspaceKey },
    ]);

    await chooseApp(page, "Only Office - Sheets");
    await expect.poll(() => app!.consoleLines.some((line) => line.includes("Connection refused"))).toBe(true);
    expect(await launchedWindows(page, 0)).toHaveLength(1);
    expect((await storedRecords(page)).map((r) => r.fileType)).toEqual(["docx"]);

    await chooseApp(page, "Open File");
    await expect.poll(() => app!.calls.filter((c) => c.cmd === "shell:dialog_open")).toHaveLength(1);
    expect(app!.calls.find((c) => c.cmd === "shell:dialog_open")!.options).toEqual({
      multiple: false,
      filters: [
        { name: "Spreadsheets", extensions: ["xls", "xlsx", "ods", "csv"] },
        { name: "PDF", extensions: ["pdf"] },
        { name: "Documents", extensions: ["doc", "docx", "odt", "rtf", "txt"] },
        { name: "Images", extensions: ["jpg", "jpeg", "png", "gif", "bmp", "svg"] },
      ],
    });
    await runFrames(page, 2);
    expect(app!.calls.some((c) => c.cmd === "upload_file")).toBe(false);
    expect(await storedRecords(page)).toHaveLength(1);
    expect(await launchedWindows(page, 0)).toHaveLength(1);

    // An image too large for storage still opens; it is left out of the stored settings, and later
    // writes go through without it.
    await chooseApp(page, "Open File");
    await expect.poll(async () => (await launchedWindows(page, 0)).length).toBe(2);
    expect(app!.calls.find((c) => c.cmd === "upload_file")!.filePath).toBe("/home/me/big.png");
    expect((await launchedWindows(page, 0))[1].src).toHaveLength(hugeImage.length);
    expect(app!.consoleLines.some((line) => line.includes("is kept for this run only"))).toBe(true);
    await chooseApp(page, "Google");
    await expect.poll(async () => (await storedRecords(page)).map((r) => r.title)).toContain("Google");
    expect((await storedRecords(page)).map((r) => r.fileType ?? r.title)).toEqual(["docx", "Google"]);
    const memory = (await state(page)).settings.params.planeDatas;
    expect(memory.some((r) => r.src?.length === hugeImage.length)).toBe(true);
  });

  it("brings each remembered window back once after a reload, in the workspace it was opened in, and drops a document never made", async () => {
    const remembered = (workspaceKey: number, workspaceId: number, title: string, extra: object = {}) => ({
      name: "app_1", title, position: { x: 2, y: 5, z: -6 }, type: "content", args: [4, 2.3], show: true,
      borderColor: "#B6D8F0", workspaceKey, workspaceId, ...extra,
    });
    const page = await start({
      storedSettings: JSON.stringify({
        // Peeking would lift the portal out from behind the window at its place, off the line
        // straight ahead that the walk below takes into it.
        isWindowPeekingEnabled: false,
        planeDatas: [
          remembered(150, 0, "Google", { src: "http://localhost:5902/" }),
          remembered(160, 1, "Youtube", { src: "http://localhost:5908/" }),
          remembered(170, 0, "Only Office", { src: `${PREFIX}kept.docx` }),
          remembered(190, 0, "Only Office - Sheets", { src: `${PREFIX}made.xlsx`, fileType: "sheets" }),
          remembered(200, 0, "Not An App"),
          // Stored by an earlier version whose request failed: no file name.
          remembered(210, 0, "Only Office - Document", { src: PREFIX, fileType: "docx" }),
        ],
      }),
      answers: { fetch_file: { error: "Failed to send request: Connection refused" } },
    });
    const keysIn = async (ws: number) => (await launchedWindows(page, ws)).map((w) => w.workspaceKey).sort();
    const expectWorkspace0 = async () => {
      await expect.poll(() => keysIn(0)).toEqual([150, 170, 190]);
      const windows = await launchedWindows(page, 0);
      expect(windows.find((w) => w.workspaceKey === 170)?.src).toBe(`${PREFIX}kept.docx`);
      expect(windows.find((w) => w.workspaceKey === 190)).toMatchObject({ src: `${PREFIX}made.xlsx`, fileType: "sheets" });
      expect(await keysIn(1)).toEqual([]);
    };
    await expectWorkspace0();
    expect(app!.consoleLines.some((line) => line.includes('"Not An App"'))).toBe(true);
    const noticesShown = async () => (await state(page)).notices.shown.map((notice) => notice.text);
    expect(await noticesShown()).toEqual(['Removed 1 document that could not be created earlier: "Only Office - Document".']);
    await expect.poll(async () => (await storedRecords(page)).map((r) => r.workspaceKey)).toEqual([150, 160, 170, 190, 200]);

    await page.reload();
    await waitForScene(page);
    await settleStart(page);
    await expectWorkspace0();
    expect(await noticesShown()).toEqual([]);
    expect(app!.calls.some((c) => c.cmd === "fetch_file")).toBe(false);

    // Into workspace 1 through the portal straight ahead, and back out.
    await page.mouse.move(640, 400);
    for (let step = 0; step < 12 && (await state(page)).windows3d.activeWS === 0; step++) {
      const z = (await cameraOf(page)).z;
      await pinch(page, -100);
      await expect.poll(() => app!.consoleLines.includes(`Camera Z Position: ${z}`)).toBe(true);
      await runFrames(page, 12);
    }
    expect((await state(page)).windows3d.activeWS).toBe(1);
    await runFrames(page, 2);
    await expect.poll(() => keysIn(1)).toEqual([160]);

    await page.clock.fastForward(400);
    await pinch(page, 100);
    await expect.poll(async () => (await state(page)).windows3d.activeWS).toBe(0);
    await runFrames(page, 2);
    expect(await keysIn(0)).toEqual([150, 170, 190]);
    expect(await keysIn(1)).toEqual([160]);
  });
});
