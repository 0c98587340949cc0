import { expect } from "vitest";
import type { Page } from "playwright-core";
import type { Vec3 as Point } from "../../store";
import { SETTLE_FRAMES_MS } from "../../scene/frame/settleFrames";

// Helpers for pages opened with { probe: true, fakeClock: true }. Software WebGL takes ~200 ms a
// frame, so time only moves when a test moves it: one fastForward of a frame's length fires the
// animation-frame callbacks once, that is one frame of per-frame steps.

export const FRAME_MS = 17;

/** Whether the boot splash still covers the page. */
export const splashShown = (page: Page): Promise<boolean> =>
  page.evaluate(() => document.querySelector("[data-boot-splash]") !== null);

/**
 * Moves the page clock on a frame at a time until the boot splash has given way: it ends once the
 * workspace has drawn its first frame, which waits on the workspace's code, the canvas measuring its size
 * (timers) and animation frames.
 */
export async function passSplash(page: Page): Promise<void> {
  const deadline = Date.now() + 60_000;
  while (await splashShown(page)) {
    if (Date.now() > deadline) throw new Error("the boot splash did not end within 60 s");
    await page.clock.fastForward(FRAME_MS);
  }
}

/**
 * Waits until the scene is mounted and its probe published, after the boot splash. Mounting itself
 * waits on timers (the canvas measures its size), so time is moved a frame at a time until then,
 * and no further.
 */
export async function waitForScene(page: Page): Promise<void> {
  await passSplash(page);
  const deadline = Date.now() + 60_000;
  while (!(await page.evaluate(() => window.__TESSARY_TEST_PROBE__ !== undefined))) {
    if (Date.now() > deadline) throw new Error("the scene did not mount within 60 s");
    await page.clock.fastForward(FRAME_MS);
  }
}

/** Frames the scene has drawn since the page started. */
export const framesDrawn = (page: Page): Promise<number> => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());

export const cameraOf = (page: Page): Promise<Point> =>
  page.evaluate(() => window.__TESSARY_TEST_PROBE__!.camera());

/** Runs `count` frames, one per fake display refresh. */
export async function runFrames(page: Page, count = 1): Promise<void> {
  for (let i = 0; i < count; i++) await page.clock.fastForward(FRAME_MS);
}

/**
 * The most frames the scene draws once the page has settled after a change: the settling frames, the
 * peek pass's check after each, and the check after the change's own frames.
 */
export const MOST_SETTLING_FRAMES = 2 * SETTLE_FRAMES_MS.length + 1;

/**
 * Moves the page clock on until the scene has drawn nothing for longer than its frames after a change
 * wait (the settling frames, then the peek pass's check), drawing what comes: a count of frames taken
 * afterwards stays put while nothing changes.
 */
export async function passSettling(page: Page): Promise<void> {
  const quietMs = SETTLE_FRAMES_MS[SETTLE_FRAMES_MS.length - 1] + 1000;
  const stepMs = 100;
  for (let quiet = 0, steps = 0; quiet < quietMs; steps++) {
    if (steps > 200) throw new Error("the scene kept drawing for 20 s of page time");
    const before = await framesDrawn(page);
    await page.clock.fastForward(stepMs);
    await runFrames(page);
    quiet = (await framesDrawn(page)) === before ? quiet + stepMs + FRAME_MS : 0;
  }
}

/** Lets the start sequence finish: the first frames and the re-placement 150 ms after start. */
export async function settleStart(page: Page): Promise<void> {
  await runFrames(page, 1);
  await page.clock.fastForward(200);
}

/** Waits until the page has handled input already sent (input is delivered asynchronously). */
export async function cameraBecomes(page: Page, check: (p: Point) => boolean): Promise<Point> {
  let last: Point | undefined;
  await expect
    .poll(async () => check((last = await cameraOf(page))), { timeout: 10_000, interval: 50 })
    .toBe(true);
  return last!;
}

/** One pinch step: the wheel with Control held, as a touchpad pinch reaches the page. */
export async function pinch(page: Page, deltaY: number): Promise<void> {
  await page.keyboard.down("Control");
  await page.mouse.wheel(0, deltaY);
  await page.keyboard.up("Control");
}
