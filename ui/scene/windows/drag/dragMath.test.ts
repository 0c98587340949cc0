import { describe, expect, it } from "vitest";
import { PerspectiveCamera, Vector3 } from "three";
import { clampAcross, depthDragZ, projectPointer } from "./dragMath";

const bounds = { minBoundX: -1000, maxBoundX: 1000, minBoundY: -1, maxBoundY: 1000, minBoundZ: -1000 };

describe("drag math", () => {
  it("projects the page centre straight ahead, and a side point onto the window's depth plane", () => {
    const camera = new PerspectiveCamera(70, 1280 / 800, 0.1, 1000);
    camera.position.set(1, 4, 5);
    camera.lookAt(1, 4, -100);
    camera.updateMatrixWorld();
    const out = new Vector3();
    const viewport = { width: 1280, height: 800 };
    expect(projectPointer(640, 400, viewport, camera, -1, out)!.toArray().map((v) => +v.toFixed(9))).toEqual([1, 4, -1]);
    const edge = projectPointer(1280, 400, viewport, camera, -1, out)!;
    // Half the view's width at 6 units: tan(35°) * 6 * aspect.
    expect(edge.x - 1).toBeCloseTo(Math.tan((35 * Math.PI) / 180) * 6 * 1.6, 6);
    expect(edge.z).toBeCloseTo(-1, 9);
  });

  it("keeps a window's top above the floor by its body height plus one, and below the ceiling plus three", () => {
    expect(clampAcross({ x: 2000, y: 0 }, bounds, 1.5)).toEqual({ x: 1000, y: 1.5 });
    expect(clampAcross({ x: 0, y: 1010 }, bounds, 1.5)).toEqual({ x: 0, y: 1003 });
  });

  it("moves in depth one unit per ten pixels, never nearer than three units in front of the camera", () => {
    expect(depthDragZ(-6, 10, -1000, 5)).toBe(-5);
    expect(depthDragZ(-6, 100, -1000, 5)).toBe(2);
    expect(depthDragZ(-6, -1e6, -1000, 5)).toBe(-1000);
  });
});
