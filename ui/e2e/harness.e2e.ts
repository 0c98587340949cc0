import { afterEach, describe, expect, it } from "vitest";
import { openApp, type App } from "./harness/app";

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
            (w.__TESSARY_IPC__ as { postMessage(m: string): void }).postMessage(JSON.stringify(msg));
          }),
        message,
      );
    expect(await ask({ cmd: "fetch_latest", callback: 11, error: 12 })).toEqual({ ok: "0.0.26" });
    await app.page.reload();
    expect(await ask({ cmd: "fetch_file", fileExt: "docx", callback: 11, error: 12 })).toEqual({ err: "no docx" });
    expect(app.calls.map((c) => c.cmd)).toEqual(["fetch_latest", "fetch_file"]);
  });

  it("seeds local storage once, so a reload sees what the page stored", async () => {
    app = await openApp({ storedSettings: '{"theme":"dark"}' });
    const stored = () => app!.page.evaluate(() => localStorage.getItem("settings"));
    expect(await stored()).toContain('"theme":"dark"');
    await app.page.evaluate(() => localStorage.setItem("settings", '{"theme":"light"}'));
    await app.page.reload();
    expect(await stored()).toContain('"theme":"light"');
  });
});
