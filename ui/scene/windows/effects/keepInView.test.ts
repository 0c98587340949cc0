import { describe, expect, it } from "vitest";
import { keepInView, MAX_STEPS } from "./keepInView";

// A view that shows x in [-5, 5] and y in [0, 8] at any depth.
const box = (x: number, y: number) => x >= -5 && x <= 5 && y >= 0 && y <= 8;

describe("keeping a window in view", () => {
  it("leaves a window inside alone", () => {
    expect(keepInView(0, 4, -2, 2, 2.5, box)).toEqual({ x: 0, y: 4, z: -2 });
  });

  it("walks the top down and the right side left until their probes are inside", () => {
    const p = keepInView(4, 9, -2, 2, 2.5, box);
    expect(p.y + 0.15).toBeLessThanOrEqual(8);
    expect(p.y + 0.15).toBeGreaterThan(7.98);
    expect(p.x + 2).toBeLessThanOrEqual(5);
    expect(p.x + 2).toBeGreaterThan(4.98);
  });

  it("stops at its bound when a probe cannot come in along its own axis, without hanging", () => {
    const never = () => false;
    let calls = 0;
    const p = keepInView(100, 4, -2, 2, 2.5, () => (calls++, never()));
    expect(p).toEqual({ x: 100, y: 4, z: -2 });
    expect(calls).toBeLessThanOrEqual(4 + 4 * MAX_STEPS);
  });
});
