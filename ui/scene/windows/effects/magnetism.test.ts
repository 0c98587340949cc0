import { describe, expect, it } from "vitest";
import { glideHome, repel, type Repel } from "./magnetism";

const M = { x: 1.8, y: 1.8, z: 5 };

describe("magnetic repulsion", () => {
  it("pushes 0.05 per frame along the camera's line from the second frame of a backward move, until 5 away", () => {
    const camera = { x: 0, y: 0, z: 5 };
    const anchor = { x: 0, y: 0, z: 1 };
    const state: Repel = { flag: false };
    expect(repel(state, camera, anchor, "backward", M)).toBe(false); // the first frame only sets the flag
    expect(repel(state, camera, anchor, "backward", M)).toBe(true);
    expect(anchor.z).toBeCloseTo(0.95, 10);
    let frames = 0;
    while (repel(state, camera, anchor, "backward", M)) frames++;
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
    repel(state, camera, { ...anchor }, move, M);
    expect(repel(state, camera, { ...anchor }, move, M)).toBe(pushed);
  });
});

describe("glide home", () => {
  it("returns a tenth of the way per frame beyond Mz + 0.2, lands exactly, and rests inside the band", () => {
    const camera = { x: 0, y: 0, z: 10 };
    const home = { x: 0, y: 0, z: 0 };
    const anchor = { x: 0, y: 0, z: 1 };
    expect(glideHome(camera, anchor, home, 5)).toBe(true);
    expect(anchor.z).toBeCloseTo(0.9, 10);
    let frames = 0;
    while (glideHome(camera, anchor, home, 5) && frames < 1000) frames++;
    expect(anchor).toEqual(home);
    expect(frames).toBeLessThan(100);

    const inBand = { x: 0, y: 0, z: 4.9 }; // 5.1 from the camera
    expect(glideHome(camera, inBand, { x: 0, y: 0, z: 0 }, 5)).toBe(false);
    expect(inBand.z).toBe(4.9);
  });

  it("lands home in one frame when it covers the whole way", () => {
    const anchor = { x: 2, y: -1, z: 1 };
    expect(glideHome({ x: 0, y: 0, z: 10 }, anchor, { x: 0, y: 0, z: 0 }, 5, 1)).toBe(false);
    expect(anchor).toEqual({ x: 0, y: 0, z: 0 });
  });
});
