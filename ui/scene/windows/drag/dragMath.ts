// Where a dragged window goes: the pointer projected onto its depth plane, and the walls of the
// workspace for a drag across the view and in depth.
import { Vector3, type Camera } from "three";
import type { NavigationState } from "../../../store/navigationSlice";

const ndc = new Vector3();
const direction = new Vector3();

/**
 * The point of the plane z = `z` under the page position (px, py), written into `out`; null when
 * the ray runs parallel to the plane.
 */
export function projectPointer(
  px: number,
  py: number,
  viewport: { width: number; height: number },
  camera: Camera & { position: Vector3 },
  z: number,
  out: Vector3,
): Vector3 | null {
  ndc.set((px / viewport.width) * 2 - 1, -(py / viewport.height) * 2 + 1, 0).unproject(camera);
  direction.copy(ndc).sub(camera.position).normalize();
  if (direction.z === 0) return null;
  const t = (z - camera.position.z) / direction.z;
  return out.copy(camera.position).addScaledVector(direction, t);
}

type Bounds = Pick<NavigationState, "minBoundX" | "maxBoundX" | "minBoundY" | "maxBoundY" | "minBoundZ">;

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), hi);

/** A window dragged across the view: x between the side walls, its top above the floor by its body height plus 1. */
export const clampAcross = (p: { x: number; y: number }, bounds: Bounds, bodyHeight: number) => ({
  x: clamp(p.x, bounds.minBoundX, bounds.maxBoundX),
  y: clamp(p.y, bounds.minBoundY + bodyHeight + 1, bounds.maxBoundY + 3),
});

/** Ten pixels of vertical drag move the window one unit in depth (down brings it nearer). */
const DEPTH_PER_PIXEL = 0.1;
/** A window never comes nearer than this in front of the camera. */
export const NEAREST_TO_CAMERA = 3;

/** A window moved in depth stays between the back wall and a little in front of the camera. */
export const clampDepth = (z: number, minBoundZ: number, cameraZ: number) => clamp(z, minBoundZ, cameraZ - NEAREST_TO_CAMERA);

export const depthDragZ = (recordZ: number, dy: number, minBoundZ: number, cameraZ: number) =>
  clampDepth(recordZ + dy * DEPTH_PER_PIXEL, minBoundZ, cameraZ);
