import { describe, expect, it } from "vitest";
import { panTarget } from "./pan";

const settings = { cameraNavSpeed: { x: 0.01, y: 0.01, z: 0.01 }, InvertedXAxis: false, InvertedYAxis: false };
const bounds = { minBoundX: -1000, maxBoundX: 1000, minBoundY: -1, maxBoundY: 1000 };

describe("panTarget", () => {
  it.each([
    ["100 px right moves one unit right", { x: 0, y: 4 }, 100, 0, settings, { x: 1, y: 4 }],
    ["scrolling down lowers the camera", { x: 0, y: 4 }, 0, 100, settings, { x: 0, y: 3 }],
    ["never below 2.5 above the floor bound", { x: 0, y: 2 }, 0, 500, settings, { x: 0, y: 1.5 }],
    ["never above the upper bound", { x: 0, y: 999.5 }, 0, -100, settings, { x: 0, y: 1000 }],
    ["x stays within its bounds", { x: 999.9, y: 4 }, 100, 0, settings, { x: 1000, y: 4 }],
    ["inverted axes reverse both directions", { x: 0, y: 4 }, 100, 100, { ...settings, InvertedXAxis: true, InvertedYAxis: true }, { x: -1, y: 5 }],
  ])("%s", (_name, camera, dx, dy, s, expected) => {
    const got = panTarget(camera, dx, dy, s, bounds);
    expect(got.x).toBeCloseTo(expected.x, 10);
    expect(got.y).toBeCloseTo(expected.y, 10);
  });
});
