import type { Vec3 } from "../../../store/types";
import type { CameraWindow, CameraWorkspace } from "./types";

/** The camera never backs off farther than this, so workspace 0 always stays in view. */
export const MAX_CAMERA_Z = 5.5;
/** Depth of a workspace's entrance: a backward step beyond it leaves a workspace entered through a portal. */
export const ENTRANCE_Z = 5;
/** Closest approach to a content window the camera aims at. */
const CONTENT_STANDOFF = 2;
/** Body height assumed when no window is aimed at. */
const DEFAULT_BODY_HEIGHT = 2.3;
/** Below this size the step is lifted smoothly so that every step moves at least one unit. */
const SOFT_FLOOR = 3;

export interface ReferenceChoice {
  reference: CameraWindow;
  /** The window under the screen centre that the camera aims at, when there is one. */
  raycast: CameraWindow | null;
}

/**
 * The window the depth step measures against: the raycast window of the active workspace (shown or
 * not) if there is one, else the shown window of any workspace lying farthest from the camera in depth.
 */
export function chooseReferenceWindow(
  workspaces: readonly CameraWorkspace[],
  activeWS: number,
  raycastWorkspaceKey: number,
  cameraZ: number,
): ReferenceChoice | null {
  const raycast = workspaces[activeWS]?.windows.find((w) => w.workspaceKey === raycastWorkspaceKey) ?? null;
  if (raycast) return { reference: raycast, raycast };
  let farthest: CameraWindow | null = null;
  for (const ws of workspaces) {
    for (const w of ws.windows) {
      if (!w.show) continue;
      if (!farthest || Math.abs(w.position.z - cameraZ) > Math.abs(farthest.position.z - cameraZ)) farthest = w;
    }
  }
  return farthest && { reference: farthest, raycast: null };
}

/** The nearest depth a forward step may reach. */
export function depthLimit({ reference, raycast }: ReferenceChoice): number {
  if (!raycast) return reference.position.z;
  return raycast.type === "portal" ? raycast.position.z : raycast.position.z + CONTENT_STANDOFF;
}

/** Soft floor: q itself from 3 up; below, a cubic that is 1 at q = 0 and meets q with slope 1 at 3. */
export function softFloor(q: number): number {
  if (q > SOFT_FLOOR) return q;
  const t = q / SOFT_FLOOR;
  return (3 - t) * t * t + 1;
}

/**
 * Step size: shrinks as the camera nears the reference window, relative to the full span between
 * the entrance depth and the limit.
 */
export function stepSize(cameraZ: number, choice: ReferenceChoice, limit: number, speedZ: number, unitScale: number): number {
  const d = cameraZ + Math.abs(choice.reference.position.z);
  const D = Math.abs(limit - ENTRANCE_Z);
  const H = choice.raycast ? (choice.raycast.args[1] ?? DEFAULT_BODY_HEIGHT) * unitScale : DEFAULT_BODY_HEIGHT;
  const s = speedZ * 100;
  const q = ((1 - H / Math.sqrt(4 * d * d + H * H)) * s) / (1 - H / Math.sqrt(4 * D * D + H * H));
  // With the limit at the entrance depth and the camera at the reference both terms vanish (0 / 0);
  // the smallest step keeps the camera finite there.
  return Number.isNaN(q) ? softFloor(0) : softFloor(q);
}

export interface DepthStepInput {
  camera: Vec3;
  dy: number;
  workspaces: readonly CameraWorkspace[];
  activeWS: number;
  raycastWorkspaceKey: number;
  cameraNavSpeedZ: number;
  invertedZ: boolean;
  unitScale: number;
}

export interface DepthStepResult {
  newZ: number;
  forward: boolean;
  /** Leaves a workspace entered through a portal. */
  exit: boolean;
}

/**
 * One pinch step. Returns null when the step has nothing to do: no window to measure against, or a
 * vertical delta of 0, which has no direction and so leaves the camera where it is.
 */
export function depthStep(input: DepthStepInput): DepthStepResult | null {
  if (input.dy === 0 || !Number.isFinite(input.dy)) return null;
  const choice = chooseReferenceWindow(input.workspaces, input.activeWS, input.raycastWorkspaceKey, input.camera.z);
  if (!choice) return null;
  const limit = depthLimit(choice);
  const step = stepSize(input.camera.z, choice, limit, input.cameraNavSpeedZ, input.unitScale);
  const direction = (input.dy > 0 ? 1 : -1) * (input.invertedZ ? -1 : 1);
  const newZ = Math.min(Math.max(input.camera.z + direction * step, limit), MAX_CAMERA_Z);
  const forward = newZ < input.camera.z;
  return { newZ, forward, exit: !forward && input.activeWS !== 0 && newZ > ENTRANCE_Z };
}
