import type { Point3 } from "./types";

export interface FrameStepInput {
  position: Point3;
  /** The position this step saw in the previous frame; null in the first frame. */
  previous: Point3 | null;
  zoomTarget: number;
  animationEnabled: boolean;
  zoomInertia: number;
  pointerHeld: boolean;
}

export interface FrameStepResult {
  /** The camera's depth after this frame. */
  z: number;
  /** The camera did not move since the previous frame. */
  stoodStill: boolean;
  /** A held button stops the glide where it is. */
  stopAnimation: boolean;
}

/** The camera's per-frame work: detect standing still, then glide a fraction of the way to the zoom target. */
export function cameraFrameStep(input: FrameStepInput): FrameStepResult {
  const { position, previous } = input;
  const stoodStill =
    previous !== null && previous.x === position.x && previous.y === position.y && previous.z === position.z;
  if (!input.animationEnabled) return { z: position.z, stoodStill, stopAnimation: false };
  const z = position.z + (input.zoomTarget - position.z) * input.zoomInertia;
  return { z, stoodStill, stopAnimation: input.pointerHeld };
}
