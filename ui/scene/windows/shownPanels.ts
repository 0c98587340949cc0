import type { Vec3, WindowRecord } from "../../store/types";

// Income statements and the Dev Settings panel open where the user is looking, not where they
// were left: 3.5 units ahead of the camera and a little above its centre.
const PANEL_NAMES = new Set(["is_app", "settings"]);
const AHEAD = 3.5;
const ABOVE = 0.7;

export function placesWhenShown(record: WindowRecord, portalActivated: boolean): boolean {
  return record.show && PANEL_NAMES.has(record.name) && !portalActivated;
}

/** Where a panel shown now goes, for the camera at `camera`. */
export function inFrontOfCamera(camera: Vec3): Vec3 {
  return { x: camera.x, y: camera.y + ABOVE, z: camera.z - AHEAD };
}
