import { describe, expect, it } from "vitest";
import { cameraFrameStep, type FrameStepInput } from "./frameStep";

const input = (over: Partial<FrameStepInput> = {}): FrameStepInput => ({
  position: { x: 0, y: 4, z: 5 },
  previous: { x: 0, y: 4, z: 5 },
  zoomTarget: 3,
  animationEnabled: true,
  zoomInertia: 0.15,
  pointerHeld: false,
  ...over,
});

describe("cameraFrameStep", () => {
  it("glides 15 % of the remaining distance per frame toward the zoom target", () => {
    let z = 5;
    const seen: number[] = [];
    for (let i = 0; i < 3; i++) {
      z = cameraFrameStep(input({ position: { x: 0, y: 4, z } })).z;
      seen.push(z);
    }
    expect(seen[0]).toBeCloseTo(4.7, 10);
    expect(seen[1]).toBeCloseTo(4.445, 10);
    expect(seen[2]).toBeCloseTo(4.22825, 10);
  });

  it.each([
    ["unmoved camera stands still", input(), true],
    ["moved camera does not", input({ previous: { x: 0, y: 4.1, z: 5 } }), false],
    ["first frame has nothing to compare with", input({ previous: null }), false],
  ])("%s", (_n, i, still) => {
    expect(cameraFrameStep(i).stoodStill).toBe(still);
  });

  it("a held button stops the glide; a disabled animation leaves depth alone", () => {
    expect(cameraFrameStep(input({ pointerHeld: true })).stopAnimation).toBe(true);
    expect(cameraFrameStep(input({ animationEnabled: false, pointerHeld: true }))).toEqual({
      z: 5,
      stoodStill: true,
      stopAnimation: false,
      gliding: false,
    });
  });

  it("keeps gliding until it lands exactly on the target, then asks for no more frames", () => {
    let z = 5;
    let frames = 0;
    let result;
    do {
      result = cameraFrameStep(input({ position: { x: 0, y: 4, z } }));
      z = result.z;
      frames++;
    } while (result.gliding && frames < 1000);
    expect(z).toBe(3);
    expect(frames).toBeLessThan(100); // about a second and a half at 60 frames a second
    expect(cameraFrameStep(input({ pointerHeld: true })).gliding).toBe(false);
  });
});
