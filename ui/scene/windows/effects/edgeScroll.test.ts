import { describe, expect, it } from "vitest";
import { edgeScroll, type EdgeScroll } from "./edgeScroll";
import { TUNED_FRAME_S as F } from "../../frame/frameTime";

const bounds = { minBoundX: -1000, maxBoundX: 1000, minBoundY: -1, maxBoundY: 1000 };
const viewport = { width: 1280, height: 800 };
const out = (): EdgeScroll => ({ flag: false, shiftX: 0, shiftY: 0, moved: false });

describe("edge scrolling", () => {
  it("with the pointer resting at the right edge, four planes move the camera 4 x 0.05 per frame", () => {
    const camera = { x: 0, y: 4 };
    const result = out();
    for (let plane = 0; plane < 4; plane++) edgeScroll({ x: 1270, y: 400, fromDrag: false }, viewport, camera, bounds, 0.1, null, F, result);
    expect(camera.x).toBeCloseTo(0.2, 10);
    expect(result).toMatchObject({ flag: true, moved: true, shiftX: 0.05 });
  });

  it("a dragged window's own pointer scrolls at full speed and shifts the window along", () => {
    const camera = { x: 0, y: 4 };
    const r = edgeScroll({ x: 10, y: 10, fromDrag: true }, viewport, camera, bounds, 0.1, 3, F, out());
    expect(r).toMatchObject({ moved: true, shiftX: -0.1, shiftY: 0.1 });
    expect(camera).toEqual({ x: -0.1, y: 4.1 });
  });

  it.each([
    ["no active window", null],
    ["the active window down at the floor", 2],
  ])("does not scroll down with %s, and stays in the band", (_n, activeY) => {
    const camera = { x: 0, y: 4 };
    const r = edgeScroll({ x: 600, y: 790, fromDrag: false }, viewport, camera, bounds, 0.1, activeY, F, out());
    expect(camera.y).toBe(4);
    expect(r).toMatchObject({ flag: true, moved: false });
  });

  it("in the bottom-left corner without an active window, moves the camera sideways but shifts no window", () => {
    const camera = { x: 0, y: 4 };
    const r = edgeScroll({ x: 10, y: 790, fromDrag: true }, viewport, camera, bounds, 0.1, null, F, out());
    expect(camera).toEqual({ x: -0.1, y: 4 });
    expect(r).toMatchObject({ flag: true, moved: true, shiftX: 0, shiftY: 0 });
  });

  it("clears the flag away from the edges, and keeps the camera within its walls", () => {
    const camera = { x: 0, y: 1.5 };
    const r = edgeScroll({ x: 600, y: 790, fromDrag: true }, viewport, camera, bounds, 0.1, 5, F, out());
    expect(camera.y).toBe(1.5); // minBoundY + 2.5
    expect(r.moved).toBe(true);
    expect(edgeScroll({ x: 600, y: 400, fromDrag: false }, viewport, camera, bounds, 0.1, 5, F, r)).toMatchObject({ flag: false, moved: false });
  });

  it("scrolls as far in a frame at 10 fps as in the six frames at 60 fps it stands for", () => {
    const slow = { x: 0, y: 4 };
    const fast = { x: 0, y: 4 };
    edgeScroll({ x: 1270, y: 400, fromDrag: true }, viewport, slow, bounds, 0.1, null, 0.1, out());
    for (let i = 0; i < 6; i++) edgeScroll({ x: 1270, y: 400, fromDrag: true }, viewport, fast, bounds, 0.1, null, F, out());
    expect(slow.x).toBeCloseTo(fast.x, 12);
    expect(slow.x).toBeCloseTo(0.6, 12);
  });
});
