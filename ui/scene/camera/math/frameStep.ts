import type { Vec3 } from "../../../store/types";

/**
 * Where the depth glide ends: the remaining distance shrinks by a fixed fraction per frame and
 * would take hundreds of frames to vanish in floating point. Below this (a twentieth of a pixel at
 * the windows' scale) the camera takes the target itself, so the glide ends and frames stop.
 */
export const GLIDE_END_DISTANCE = 1e-4;

export interface FrameStepInput {
  position: Vec3;
  /** The position this step saw in the previous frame; null in the first frame. */
  previous: Vec3 | null;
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
  /** The glide has not reached its target: the next frame moves the camera again. */
  gliding: boolean;
}

/** The camera's per-frame work: detect standing still, then glide a fraction of the way to the zoom target. */
export function cameraFrameStep(input: FrameStepInput): FrameStepResult {
  const { position, previous, zoomTarget } = input;
  const stoodStill =
    previous !== null && previous.x === position.x && previous.y === position.y && previous.z === position.z;
  if (!input.animationEnabled) return { z: position.z, stoodStill, stopAnimation: false, gliding: false };
  const glided = position.z + (zoomTarget - position.z) * input.zoomInertia;
  const z = Math.abs(zoomTarget - glided) < GLIDE_END_DISTANCE ? zoomTarget : glided;
  const stopAnimation = input.pointerHeld;
  return { z, stoodStill, stopAnimation, gliding: !stopAnimation && z !== zoomTarget };
}
