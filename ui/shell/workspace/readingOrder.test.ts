import { describe, expect, it } from "vitest";
import { keptOrder, readingOrder, screenRect } from "./readingOrder";

const rect = (left: number, top: number, width = 0.4, height = 0.3) => ({ left, right: left + width, top, bottom: top + height });

describe("readingOrder", () => {
  it.each([
    ["a row, left to right, whatever the list order", [[1, rect(0.3, 0)], [2, rect(-0.6, 0.02)], [3, rect(-0.1, -0.05)]], [2, 3, 1]],
    ["rows top to bottom", [[1, rect(-0.5, 0.5)], [2, rect(0.2, -0.5)], [3, rect(-0.5, -0.5)]], [3, 2, 1]],
    ["a window starting below the middle of the row's first opens a new row", [[1, rect(0.5, 0)], [2, rect(-0.5, 0.2)]], [1, 2]],
    ["windows off screen last", [[1, null], [2, rect(0, 0)]], [2, 1]],
  ] as const)("%s", (_, items, expected) => {
    expect(readingOrder(items.map(([key, r]) => ({ key, rect: r })))).toEqual(expected);
  });
});

describe("screenRect", () => {
  const view = { fov: 90, aspect: 2 };
  it("places a box by the camera's view at its depth, y downwards", () => {
    // 4 units in front of the camera the view is 4 units high either side and 8 wide.
    const r = screenRect({ minX: 0, maxX: 4, minY: 2, maxY: 4, z: -4 }, { x: 0, y: 4, z: 0 }, view)!;
    expect(r.left).toBeCloseTo(0, 9);
    expect(r.right).toBeCloseTo(0.5, 9);
    expect(r.top).toBeCloseTo(0, 9);
    expect(r.bottom).toBeCloseTo(0.5, 9);
  });

  it("has no place for a box level with or behind the camera", () => {
    expect(screenRect({ minX: 0, maxX: 1, minY: 0, maxY: 1, z: 5 }, { x: 0, y: 0, z: 5 }, view)).toBeNull();
  });
});

describe("keptOrder", () => {
  it("keeps the earlier order and puts new items last, in their fresh order", () => {
    expect(keptOrder([3, 1, 2], [1, 9, 2, 8, 3], (n) => n)).toEqual([3, 1, 2, 9, 8]);
  });
});
