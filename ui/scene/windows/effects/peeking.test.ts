import { describe, expect, it } from "vitest";
import { PeekClock, peekLifts, type PeekRect } from "./peeking";

const rect = (windowId: number, minX: number, maxX: number, z: number, minY = 500, maxY = 100): PeekRect => ({
  windowId,
  minX,
  maxX,
  minY,
  maxY,
  z,
});

describe("peeking", () => {
  it("lifts the farther of two windows when it lies inside the nearer one's rectangle grown by t", () => {
    const far = rect(0, 100, 500, -6);
    const near = rect(1, 80, 520, -3);
    expect(peekLifts([far, near], 0.7, 50)).toEqual([{ windowId: 0, lift: 0.7 + 0.15 * 3 }]);
    expect(peekLifts([near, far], 0.7, 50)).toEqual([{ windowId: 0, lift: 0.7 + 0.15 * 3 }]);
  });

  it.each([
    ["a nearer window inside a farther one", [rect(0, 200, 300, -1, 400, 200), rect(1, 80, 520, -6)], []],
    ["a window poking out by more than t", [rect(0, 10, 500, -6), rect(1, 80, 520, -3)], []],
    ["a window off screen", [null, rect(1, 80, 520, -3)], []],
    ["windows less than one unit apart", [rect(0, 100, 500, -3.5), rect(1, 80, 520, -3)], [{ windowId: 0, lift: 0.7 }]],
  ])("%s", (_n, rects, lifts) => {
    expect(peekLifts(rects as (PeekRect | null)[], 0.7, 50)).toEqual(lifts);
  });

  it("checks at most every half second of scene time, counted from the last check that ran", () => {
    const clock = new PeekClock();
    expect([0.2, 0.5, 0.7].map((t) => clock.due(t))).toEqual([false, true, true]);
    clock.ran(0.7);
    expect([1.0, 1.2, 3].map((t) => clock.due(t))).toEqual([false, true, true]);
    expect([0.9, 1.2, 3].map((t) => clock.untilDue(t))).toEqual([expect.closeTo(0.3), 0, 0]);
  });
});
