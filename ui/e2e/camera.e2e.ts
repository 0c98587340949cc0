import { afterEach, describe, expect, it } from "vitest";
import { openApp, type App } from "./harness/app";
import { cameraBecomes, cameraOf, FRAME_MS, runFrames, settleStart, waitForScene } from "./harness/scene";

const storedSettings = (text: string) => JSON.parse(text ?? "{}");

describe("camera navigation in the page", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start() {
    app = await openApp({ probe: true, fakeClock: true });
    await waitForScene(app.page);
    await settleStart(app.page);
    await app.page.mouse.move(640, 400);
    return app.page;
  }

  it("wheel pans move the camera across the view and do nothing while a button is held", async () => {
    const page = await start();
    expect(await cameraOf(page)).toEqual({ x: 0, y: 4, z: 5 });

    await page.mouse.wheel(100, 0);
    await cameraBecomes(page, (p) => p.x === 1);
    await page.mouse.wheel(0, 100); // scrolling down lowers the camera
    const afterPans = await cameraBecomes(page, (p) => p.y === 3);
    expect(afterPans).toEqual({ x: 1, y: 3, z: 5 });

    await page.mouse.down();
    await page.mouse.wheel(300, 300);
    await page.mouse.up();
    await page.mouse.wheel(0, -100); // a later pan still applies, so the held one was truly ignored
    expect(await cameraBecomes(page, (p) => p.y === 4)).toEqual({ x: 1, y: 4, z: 5 });
  });

  it("pinch steps move in depth with inertia, and a mouse press stops the glide", async () => {
    const page = await start();
    await page.keyboard.down("Control");
    await page.mouse.wheel(0, -50);
    await page.keyboard.up("Control");
    // The step only sets the zoom target; the camera glides there frame by frame.
    await expect.poll(() => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().navigation.isCameraMove)).toBe("forward");
    expect((await cameraOf(page)).z).toBe(5);

    const zs: number[] = [];
    for (let i = 0; i < 3; i++) {
      await runFrames(page);
      zs.push((await cameraOf(page)).z);
    }
    // The glide covers 15 % of the remaining distance per 1/60 s: the frame that starts it counts as
    // one such step, every later frame for the time it took.
    const [z1, z2, z3] = zs;
    const kept = Math.pow(0.85, (FRAME_MS / 1000) * 60);
    expect(z1).toBeLessThan(5);
    expect((z3 - z2) / (z2 - z1)).toBeCloseTo(kept, 6);
    expect((z2 - z1) / (z1 - 5)).toBeCloseTo(((1 - kept) * 0.85) / 0.15, 6);

    await page.mouse.down();
    await runFrames(page, 2); // the glide stops within the frame that sees the press
    const stopped = (await cameraOf(page)).z;
    await runFrames(page, 3);
    expect((await cameraOf(page)).z).toBe(stopped);
    await page.mouse.up();
    expect(stopped).toBeLessThan(z3);
  });

  it("a reload restores the saved camera position 150 ms after start", async () => {
    const page = await start();
    await page.mouse.wheel(200, 100);
    await cameraBecomes(page, (p) => p.x === 2 && p.y === 3);

    await page.reload(); // the page saves the camera of the active workspace as it goes
    const saved = await page.evaluate(() => localStorage.getItem("settings"));
    expect(storedSettings(saved!).cameraSavedPositions[0]).toEqual({ x: 2, y: 3, z: 5 });

    await waitForScene(page);
    await runFrames(page);
    expect(await cameraOf(page)).toEqual({ x: 2, y: 2.5, z: 5 }); // placed, then lowered for the first frames
    await page.clock.fastForward(100);
    expect((await cameraOf(page)).y).toBe(2.5);
    await page.clock.fastForward(60);
    expect(await cameraOf(page)).toEqual({ x: 2, y: 3, z: 5 });
  });
});
