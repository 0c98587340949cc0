import { describe, expect, it } from "vitest";
import { glideHome, repel, type Repel } from "./magnetism";
import { TUNED_FRAME_S as F } from "../../frame/frameTime";

const M = { x: 1.8, y: 1.8, z: 5 };

describe("magnetic repulsion", () => {
  it("pushes 0.05 per frame along the camera's line from the second frame of a backward move, until 5 away", () => {
    const camera = { x: 0, y: 0, z: 5 };
    const anchor = { x: 0, y: 0, z: 1 };
    const state: Repel = { flag: false };
    expect(repel(state, camera, anchor, "backward", M, F)).toBe(false); // the first frame only sets the flag
    expect(repel(state, camera, anchor, "backward", M, F)).toBe(true);
    expect(anchor.z).toBeCloseTo(0.95, 10);
    let frames = 0;
    while (repel(state, camera, anchor, "backward", M, F)) frames++;
    expect(5 - anchor.z).toBeGreaterThanOrEqual(5);
    expect(frames).toBe(19); // 4.05 to 5 in steps of 0.05
  });

  it.each([
    ["sideways within Mx and My", "sideways", { x: 1, y: 1, z: 2 }, false],
    ["sideways beyond Mx", "sideways", { x: 1.9, y: 0, z: 2 }, true],
    ["forward", "forward", { x: 0, y: 0, z: 2 }, false],
    ["backward beyond Mz", "backward", { x: 0, y: 0, z: -0.1 }, false],
  ])("%s", (_n, move, anchor, pushed) => {
    const state: Repel = { flag: true };
    const camera = { x: 0, y: 0, z: 5 };
    repel(state, camera, { ...anchor }, move, M, F);
    expect(repel(state, camera, { ...anchor }, move, M, F)).toBe(pushed);
  });
});

describe("glide home", () => {
  it("returns a tenth of the way per frame beyond Mz + 0.2, lands exactly, and rests inside the band", () => {
    const camera = { x: 0, y: 0, z: 10 };
    const home = { x: 0, y: 0, z: 0 };
    const anchor = { x: 0, y: 0, z: 1 };
    expect(glideHome(camera, anchor, home, 5, F)).toBe(true);
    expect(anchor.z).toBeCloseTo(0.9, 10);
    let frames = 0;
    while (glideHome(camera, anchor, home, 5, F) && frames < 1000) frames++;
    expect(anchor).toEqual(home);
    expect(frames).toBeLessThan(100);

    const inBand = { x: 0, y: 0, z: 4.9 }; // 5.1 from the camera
    expect(glideHome(camera, inBand, { x: 0, y: 0, z: 0 }, 5, F)).toBe(false);
    expect(inBand.z).toBe(4.9);
  });

  it("at 10 fps a window is home as soon as at 60, and a stalled frame does not throw it there", () => {
    const camera = { x: 0, y: 0, z: 10 };
    const home = { x: 0, y: 0, z: 0 };
    const seconds = (dt: number) => {
      const anchor = { x: 0, y: 0, z: 1 };
      let t = 0;
      while (glideHome(camera, anchor, home, 5, dt) && t < 100) t += dt;
      return t + dt;
    };
    expect(Math.abs(seconds(0.1) - seconds(F))).toBeLessThanOrEqual(0.1);
    const stalled = { x: 0, y: 0, z: 1 };
    glideHome(camera, stalled, home, 5, 2);
    expect(stalled.z).toBeCloseTo(Math.pow(0.9, 6), 12);
  });

  it("covering the whole way, lands home in one frame whatever time the frame stands for", () => {
    for (const dt of [0, F, 2]) {
      const anchor = { x: 2, y: -1, z: 1 };
      expect(glideHome({ x: 0, y: 0, z: 10 }, anchor, { x: 0, y: 0, z: 0 }, 5, dt, 1)).toBe(false);
      expect(anchor).toEqual({ x: 0, y: 0, z: 0 });
    }
  });
});
