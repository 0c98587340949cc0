import type { Vec3 } from "../../../store/types";
import { fractionIn, LANDING_DISTANCE } from "../../frame/frameTime";

export interface FrameStepInput {
  position: Vec3;
  /** The position this step saw in the previous frame; null in the first frame. */
  previous: Vec3 | null;
  zoomTarget: number;
  animationEnabled: boolean;
  /** Share of the remaining way the glide covers per frame at 60 frames a second. */
  zoomInertia: number;
  pointerHeld: boolean;
  /** Seconds this frame stands for. */
  dt: number;
}

export interface FrameStepResult {
  /** The camera's depth after this frame. */
  z: number;
  /** The camera did not move since the previous frame. */
  stoodStill: boolean;
  /** A held button stops the glide where it is. */
  stopAnimation: boolean;
  /** The glide has not reached its target: the next frame moves the camera again. */
  gliding: boolean;
}

/** The camera's per-frame work: detect standing still, then glide a share of the way to the zoom target. */
export function cameraFrameStep(input: FrameStepInput): FrameStepResult {
  const { position, previous, zoomTarget } = input;
  const stoodStill =
    previous !== null && previous.x === position.x && previous.y === position.y && previous.z === position.z;
  if (!input.animationEnabled) return { z: position.z, stoodStill, stopAnimation: false, gliding: false };
  const glided = position.z + (zoomTarget - position.z) * fractionIn(input.zoomInertia, input.dt);
  const z = Math.abs(zoomTarget - glided) < LANDING_DISTANCE ? zoomTarget : glided;
  const stopAnimation = input.pointerHeld;
  return { z, stoodStill, stopAnimation, gliding: !stopAnimation && z !== zoomTarget };
}
