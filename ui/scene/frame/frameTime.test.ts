import { describe, expect, it } from "vitest";
import { distanceIn, fractionIn, frameSeconds, MAX_FRAME_S, TUNED_FRAME_S } from "./frameTime";

describe("fractionIn", () => {
  it.each([
    ["depth glide", 0.15],
    ["glide home", 0.1],
    ["a whole glide", 1],
  ])("one frame at 60 fps covers exactly the per-frame share of the %s", (_name, k) => {
    expect(fractionIn(k, TUNED_FRAME_S)).toBeCloseTo(k, 12);
  });

  it("at 10 fps a frame covers what six frames at 60 fps cover together", () => {
    const left = (dt: number, frames: number) => Math.pow(1 - fractionIn(0.15, dt), frames);
    expect(left(0.1, 3)).toBeCloseTo(left(TUNED_FRAME_S, 18), 12);
  });

  it("counts a stalled frame as at most a tenth of a second, and a frame of no time as no motion", () => {
    expect(fractionIn(0.15, 5)).toBe(fractionIn(0.15, MAX_FRAME_S));
    expect(fractionIn(0.15, 0)).toBe(0);
  });
});

describe("distanceIn", () => {
  it.each([
    ["a tuned frame", TUNED_FRAME_S, 0.05],
    ["a frame at 10 fps", 0.1, 0.3],
    ["a stalled frame", 3, 0.3],
  ])("pushes 0.05 per tuned frame: %s", (_name, dt, distance) => {
    expect(distanceIn(0.05, dt)).toBeCloseTo(distance, 12);
  });
});

describe("frameSeconds", () => {
  it("is the time since the previous frame while motion runs, and one tuned frame after a rest", () => {
    expect(frameSeconds(0.04, true)).toBe(0.04);
    expect(frameSeconds(12, false)).toBe(TUNED_FRAME_S);
  });
});
