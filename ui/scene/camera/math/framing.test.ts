import { describe, expect, it } from "vitest";
import { framingPosition } from "./framing";
import { MAX_CAMERA_Z } from "./depthStep";
import type { WindowBox } from "../../sceneHandles";

const view = { fov: 70, aspect: 1.6 };
const open = { minBoundX: -1000, maxBoundX: 1000, minBoundY: -1, maxBoundY: 1000 };
const box = (x: number, top: number, z: number, width = 2.6, height = 1.9): WindowBox => ({
  minX: x - width / 2,
  maxX: x + width / 2,
  minY: top - height,
  maxY: top,
  z,
});

/** Whether every corner of the box lies inside what a camera at `camera` sees above the bottom share `covered`. */
function onScreen(camera: { x: number; y: number; z: number }, b: WindowBox, covered = 0): boolean {
  const tanV = Math.tan((view.fov * Math.PI) / 360);
  const depth = camera.z - b.z;
  if (depth <= 0) return false;
  // From 1 at the top edge of the view to -1 at its bottom edge.
  const upDown = (y: number) => (y - camera.y) / (depth * tanV);
  return [b.minX, b.maxX].every((x) => Math.abs(x - camera.x) <= depth * tanV * view.aspect) &&
    [b.minY, b.maxY].every((y) => upDown(y) <= 1 && upDown(y) >= -1 + 2 * covered);
}

describe("framingPosition", () => {
  it.each([
    ["one window", [box(0, 5, -6)]],
    ["a row far apart", [box(-8, 5, -6), box(9, 4, -6)]],
    ["windows at several depths", [box(-3, 6, -12), box(4, 3, -2), box(0, 8, -6)]],
  ])("puts %s on screen, within the camera's bounds", (_, boxes) => {
    const camera = framingPosition(boxes, view, open, 2)!;
    for (const b of boxes) expect(onScreen(camera, b), JSON.stringify(b)).toBe(true);
    expect(camera.z).toBeLessThanOrEqual(MAX_CAMERA_Z);
  });

  it.each([
    ["one window", [box(0, 5, -6)]],
    ["windows at several depths", [box(-3, 6, -12), box(4, 3, -2), box(0, 8, -6)]],
  ])("puts %s above a toolbar covering the bottom fifth, and not above it without one", (_, boxes) => {
    const camera = framingPosition(boxes, { ...view, coveredBelow: 0.2 }, open, 2)!;
    for (const b of boxes) expect(onScreen(camera, b, 0.2), JSON.stringify(b)).toBe(true);
    const uncovered = framingPosition(boxes, view, open, 2)!;
    expect(boxes.every((b) => onScreen(uncovered, b, 0.2))).toBe(false);
  });

  it("keeps its distance from the nearest window even when a closer camera would do", () => {
    const camera = framingPosition([box(0, 5, -6, 0.2, 0.2)], view, open, 3.5)!;
    expect(camera.z).toBeCloseTo(-2.5, 9);
  });

  it("stays above the floor and between the walls, and backs off to see from there", () => {
    const walls = { minBoundX: -1, maxBoundX: 1, minBoundY: 2, maxBoundY: 1000 };
    const camera = framingPosition([box(-6, 2.5, -10)], view, walls, 2)!;
    expect(camera.x).toBe(-1);
    expect(camera.y).toBe(4.5);
    expect(onScreen(camera, box(-6, 2.5, -10))).toBe(true);
  });

  it("never backs off farther than the camera may go", () => {
    const camera = framingPosition([box(-40, 5, -1), box(40, 5, -1)], view, open, 2)!;
    expect(camera.z).toBe(MAX_CAMERA_Z);
  });

  it("has nothing to frame without windows", () => {
    expect(framingPosition([], view, open, 2)).toBeNull();
  });
});
