import { describe, expect, it } from "vitest";
import { freePlace, seenAt, viewBoxAt, type Box } from "./freePlace";

const overlap = (a: Box, b: Box) => a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
const view: Box = { minX: -10, maxX: 10, minY: 0, maxY: 10 };
const size = { width: 4, height: 2 };
const place = (taken: Box[], allowed: (box: Box) => boolean = () => true) => freePlace({ view, centre: { x: 0, y: 5 }, size, taken, gap: 0.05, allowed });

describe("freePlace", () => {
  it("takes the middle of the view when it is free", () => {
    expect(place([])).toEqual({ minX: -2, maxX: 2, minY: 4, maxY: 6 });
  });

  it("moves beside what covers the middle, on the nearer side, leaving the gap", () => {
    // Nothing fits above or below it in the view; the right side is nearer than the left.
    const box = place([{ minX: -3, maxX: 1, minY: 2, maxY: 8 }])!;
    expect(box.minX).toBeCloseTo(1.05);
    expect(box.minY).toBe(4);
  });

  it("fills a view one by one with no two boxes overlapping, then finds no room", () => {
    const taken: Box[] = [];
    for (let box = place(taken); box; box = place(taken)) {
      for (const other of taken) expect(overlap(box, other)).toBe(false);
      expect(box.minX >= view.minX && box.maxX <= view.maxX && box.minY >= view.minY && box.maxY <= view.maxY).toBe(true);
      taken.push(box);
    }
    // Round the middle of a 20 × 10 view: three rows of three.
    expect(taken).toHaveLength(9);
  });

  it("keeps to what the walls allow", () => {
    const box = place([], (b) => b.minY >= 6)!;
    expect(box.minY).toBeGreaterThanOrEqual(6);
  });
});

describe("what the camera sees at a depth", () => {
  const camera = { x: 1, y: 2, z: 5 };
  it("spans the view above the toolbar's share", () => {
    const box = viewBoxAt({ camera, fov: 90, aspect: 2, coveredBelow: 0.25 }, 0)!;
    expect(box).toEqual({ minX: expect.closeTo(-9), maxX: expect.closeTo(11), minY: expect.closeTo(2 - 5 + 2.5), maxY: expect.closeTo(7) });
    expect(viewBoxAt({ camera, fov: 90, aspect: 2, coveredBelow: 0 }, 5)).toBeNull();
  });

  it("projects a window at another depth onto it from the camera", () => {
    // Twice as far from the camera: covers half as much around the camera's axis.
    expect(seenAt({ minX: 3, maxX: 5, minY: 2, maxY: 4 }, -5, 0, camera)).toEqual({ minX: 2, maxX: 3, minY: 2, maxY: 3 });
    expect(seenAt({ minX: 0, maxX: 1, minY: 0, maxY: 1 }, 6, 0, camera)).toBeNull();
  });
});
