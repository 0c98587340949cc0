import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App } from "./harness/app";
import { cameraBecomes, cameraOf, framesDrawn, MOST_SETTLING_FRAMES, passSettling, runFrames, settleStart, waitForScene } from "./harness/scene";

const gpu = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.gpu());

describe("frames on demand", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start() {
    // A small page: the glide below takes dozens of software-drawn frames.
    app = await openApp({ probe: true, fakeClock: true, viewport: { width: 480, height: 320 } });
    await waitForScene(app.page);
    await settleStart(app.page);
    await app.page.mouse.move(240, 160);
    await app.page.clock.fastForward(1000); // the start's delayed placements and record writes
    await passSettling(app.page);
    return app.page;
  }

  it("draws nothing while idle, and a pan or a pinch draws frames until the movement is over", async () => {
    const page = await start();
    const idle = await framesDrawn(page);
    await page.clock.fastForward(5000);
    expect(await framesDrawn(page)).toBe(idle);

    await page.mouse.wheel(100, 0);
    await cameraBecomes(page, (p) => p.x === 1);
    await runFrames(page, 5);
    await passSettling(page);
    const afterPan = await framesDrawn(page);
    expect(afterPan).toBeGreaterThan(idle);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(afterPan); // the pan's frames ended by themselves

    await page.keyboard.down("Control");
    await page.mouse.wheel(0, -50);
    await page.keyboard.up("Control");
    await expect.poll(() => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.state().navigation.isCameraMove)).toBe("forward");
    // One display refresh at a time, until a refresh draws nothing.
    let landed = afterPan;
    for (let previous = -1; landed !== previous && landed - afterPan < 150; ) {
      previous = landed;
      await runFrames(page);
      landed = await framesDrawn(page);
    }
    expect(landed - afterPan).toBeGreaterThan(10); // the glide, frame by frame
    expect(landed - afterPan).toBeLessThan(150);
    const { z } = await cameraOf(page);
    expect(z).toBeLessThan(5);
    await passSettling(page);
    const settled = await framesDrawn(page);
    expect(settled - landed).toBeLessThanOrEqual(MOST_SETTLING_FRAMES);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(settled);
  });

  it("a portal holds the shared image only while on screen", async () => {
    const page = await start();
    // The initial portal stands straight ahead of the start position.
    expect(await gpu(page)).toMatchObject({ portals: 1, onScreen: 1 });
    expect((await gpu(page)).targetBytes).toBeGreaterThan(0);

    await page.mouse.wheel(3000, 0); // 30 units to the right: the portal leaves the view
    await cameraBecomes(page, (p) => p.x === 30);
    await runFrames(page, 3);
    expect(await gpu(page)).toMatchObject({ portals: 1, onScreen: 0, targetBytes: 0 });

    await page.mouse.wheel(-3000, 0);
    await cameraBecomes(page, (p) => p.x === 0);
    await runFrames(page, 3);
    expect(await gpu(page)).toMatchObject({ portals: 1, onScreen: 1 });
    expect((await gpu(page)).targetBytes).toBeGreaterThan(0);
  });

  it("comes back by itself after the drawing context is lost and restored, with nothing lost", async () => {
    const page = await start();
    await page.mouse.wheel(200, 100);
    const camera = await cameraBecomes(page, (p) => p.x === 2);
    await runFrames(page, 3);
    await page.evaluate(() => ((window as unknown as { __marker: number }).__marker = 1));
    const state = await page.evaluate(() => JSON.stringify(window.__TESSARY_TEST_PROBE__!.state().windows3d));

    await page.evaluate(() => {
      const canvas = document.querySelector("canvas")!;
      const gl = canvas.getContext("webgl2")!;
      const control = gl.getExtension("WEBGL_lose_context")!;
      (window as unknown as { __restore: () => void }).__restore = () => control.restoreContext();
      control.loseContext();
    });
    await expect.poll(() => app!.consoleLines.includes("THREE.WebGLRenderer: Context Lost.")).toBe(true);
    const lost = await framesDrawn(page);
    await page.evaluate(() => (window as unknown as { __restore: () => void }).__restore());
    await expect.poll(() => app!.consoleLines.includes("THREE.WebGLRenderer: Context Restored.")).toBe(true);
    await runFrames(page, 2);

    expect(await framesDrawn(page)).toBeGreaterThan(lost); // drew again without any input
    // The renderer counts only what it uploaded to the new context: the scene went up again.
    expect((await gpu(page)).geometries).toBeGreaterThan(0);
    expect(await cameraOf(page)).toEqual(camera);
    expect(await page.evaluate(() => JSON.stringify(window.__TESSARY_TEST_PROBE__!.state().windows3d))).toBe(state);
    expect(await page.evaluate(() => (window as unknown as { __marker?: number }).__marker)).toBe(1); // no reload
  });
});
