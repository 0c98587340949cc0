import { describe, expect, it } from "vitest";
import { cameraFrameStep, type FrameStepInput } from "./frameStep";
import { TUNED_FRAME_S } from "../../frame/frameTime";

const input = (over: Partial<FrameStepInput> = {}): FrameStepInput => ({
  position: { x: 0, y: 4, z: 5 },
  previous: { x: 0, y: 4, z: 5 },
  zoomTarget: 3,
  animationEnabled: true,
  zoomInertia: 0.15,
  pointerHeld: false,
  dt: TUNED_FRAME_S,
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

  /** Seconds until a glide from 5 to 3 lands, at frames of `dt` seconds. */
  const landing = (dt: number) => {
    let z = 5;
    let frames = 0;
    let result;
    do {
      result = cameraFrameStep(input({ position: { x: 0, y: 4, z }, dt }));
      z = result.z;
      frames++;
    } while (result.gliding && frames < 1000);
    return { z, seconds: frames * dt };
  };

  it("keeps gliding until it lands exactly on the target within a second, then asks for no more frames", () => {
    const { z, seconds } = landing(TUNED_FRAME_S);
    expect(z).toBe(3);
    // The last sub-pixel stretch is not drawn: it took as long again as all the rest.
    expect(seconds).toBeLessThan(0.85);
    expect(cameraFrameStep(input({ pointerHeld: true })).gliding).toBe(false);
  });

  it("lands at the same time at 10 frames a second as at 60, and stalled frames do not jump", () => {
    const at60 = landing(TUNED_FRAME_S);
    const at10 = landing(0.1);
    expect(at10.z).toBe(3);
    expect(Math.abs(at10.seconds - at60.seconds)).toBeLessThanOrEqual(0.1);
    // A whole second without a frame moves the camera no further than a tenth of a second does.
    expect(cameraFrameStep(input({ dt: 1 })).z).toBe(cameraFrameStep(input({ dt: 0.1 })).z);
  });
});
