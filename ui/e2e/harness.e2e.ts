import { afterEach, describe, expect, it } from "vitest";
import { openApp, type App } from "./harness/app";
import { passSplash } from "./harness/scene";

// The harness itself: other browser tests rely on the stand-in bridge and the seeded storage.
describe("browser harness", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  it("answers calls through the page's callbacks and records them across a reload", async () => {
    app = await openApp({
      answers: { fetch_latest: { value: "0.0.26" }, fetch_file: (m) => ({ error: `no ${String(m.fileExt)}` }) },
    });
    const ask = (message: object) =>
      app!.page.evaluate(
        (msg) =>
          new Promise((resolve) => {
            const w = window as unknown as Record<string, unknown>;
            w._11 = (v: unknown) => resolve({ ok: v });
            w._12 = (v: unknown) => resolve({ err: v });
            (w.__TESSARY_IPC__ as { postMessage(m: object): void }).postMessage(msg);
          }),
        message,
      );
    expect(await ask({ cmd: "fetch_latest", callback: 11, error: 12 })).toEqual({ ok: "0.0.26" });
    await app.page.reload();
    expect(await ask({ cmd: "fetch_file", fileExt: "docx", callback: 11, error: 12 })).toEqual({ err: "no docx" });
    // The page makes calls of its own as it loads (provisioning, the update check): only this test's are
    // counted, by their callback.
    const asked = app.calls.filter((c) => c.callback === 11).map((c) => c.cmd);
    expect(asked).toEqual(["fetch_latest", "fetch_file"]);
  });

  it("seeds local storage once, so a reload sees what the page itself stored", async () => {
    app = await openApp({
      storedSettings: '{"theme":"dark","cameraSavedPositions":[{"x":7,"y":4,"z":5}]}',
      skipSplash: true,
    });
    const page = app.page;
    const stored = async () => JSON.parse((await page.evaluate(() => localStorage.getItem("settings"))) ?? "{}");
    // The page starts from the seed: the camera stands at the seeded position and says so.
    await expect.poll(async () => (await stored()).currentCameraPosition?.x, { timeout: 60_000 }).toBe(7);
    expect((await stored()).theme).toBe("dark");
    await page.waitForTimeout(500); // past the start's settling time, when panning is allowed
    await page.mouse.move(640, 400);
    await page.mouse.wheel(100, 0);
    await page.waitForTimeout(200);
    await page.reload(); // saves the panned camera; a second seeding would bring back x 7
    await passSplash(page);
    await expect.poll(async () => (await stored()).currentCameraPosition?.x, { timeout: 60_000 }).toBe(8);
  });
});
