import type { Vec3 } from "../../../store/types";
import type { CameraWindow } from "./types";

/** Where the camera stands in a workspace that has no saved position. */
export const DEFAULT_CAMERA_POSITION: Vec3 = { x: 0, y: 4, z: 5 };
/** Where the Home button puts the camera. */
export const HOME_CAMERA_POSITION: Vec3 = { x: 0, y: 2.5, z: 5 };

export interface SlotSave {
  list: Vec3[];
  /** The slot was beyond the list's end, so the snapshot went to the end instead. */
  appended: boolean;
}

/**
 * Saves a camera snapshot into slot `slot`. An existing slot is replaced (with depth reset to the
 * entrance when asked); a missing one is appended at the end whatever its index, never depth-reset.
 */
export function saveIntoSlot(list: readonly Vec3[], slot: number, camera: Vec3, resetDepth: boolean): SlotSave {
  const snapshot = { x: camera.x, y: camera.y, z: camera.z };
  if (slot >= 0 && slot < list.length) {
    const next = list.slice();
    next[slot] = resetDepth ? { ...snapshot, z: DEFAULT_CAMERA_POSITION.z } : snapshot;
    return { list: next, appended: false };
  }
  return { list: [...list, snapshot], appended: true };
}

export interface Placement {
  position: Vec3;
  consoleLine: "go in portal" | "reset camera";
}

/** Where the camera goes on entering workspace `index` (also at start): its saved position or the default. */
export function placementFromSaved(saved: readonly Vec3[], index: number): Placement {
  const entry = saved[index];
  return entry
    ? { position: { x: entry.x, y: entry.y, z: entry.z }, consoleLine: "go in portal" }
    : { position: { ...DEFAULT_CAMERA_POSITION }, consoleLine: "reset camera" };
}

/** A previous portal key of 0 names no portal that can be entered; this window stands in for it. */
const FIRST_PORTAL_FALLBACK_KEY = 2;

/**
 * On returning through a portal: one unit in front of the portal that had been entered, or null when
 * the workspace returned to no longer holds it.
 */
export function placementOnReturn(windows: readonly CameraWindow[], previousPortalKey: number): Vec3 | null {
  const key = previousPortalKey === 0 ? FIRST_PORTAL_FALLBACK_KEY : previousPortalKey;
  const portal = windows.find((w) => w.workspaceKey === key);
  return portal ? { x: portal.position.x, y: portal.position.y, z: portal.position.z + 1 } : null;
}

/** Where the launcher opens the next window: in front of the camera, at the depth windows sit in this workspace. */
export function currentCameraPosition(camera: Vec3, activeWS: number): Vec3 {
  return { x: camera.x, y: camera.y + 1, z: activeWS === 0 ? -1 : -5 };
}
