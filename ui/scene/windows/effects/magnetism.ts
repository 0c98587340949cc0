// Windows give way to a camera that comes too close, and glide back to where they belong once the
// camera is far enough again. Only the anchor moves; the record keeps the window's home position.
import type { Vec3 } from "../../../store";
import { distanceIn, fractionIn, LANDING_DISTANCE } from "../../frame/frameTime";

/** The push away from the camera per frame at 60 frames a second, in scene units. */
const REPEL_STEP = 0.05;
/** Between Mz and Mz plus this, a displaced window neither moves away nor returns. */
const HOME_DEAD_BAND = 0.2;
/** Share of the remaining way home covered per frame at 60 frames a second. */
export const HOME_RATE = 0.1;

export interface Repel {
  /** Set by the previous frame's step: only a second frame in a row pushes. */
  flag: boolean;
}

/**
 * Magnetic repulsion for one frame of `dt` seconds. `lastCameraMove` is the plane's last camera
 * movement other than "none"; the anchor is moved in place. Returns whether the anchor moved.
 */
export function repel(state: Repel, camera: Vec3, anchor: Vec3, lastCameraMove: string, distances: Vec3, dt: number): boolean {
  const dx = anchor.x - camera.x;
  const dy = anchor.y - camera.y;
  const dz = anchor.z - camera.z;
  const r = Math.sqrt(dx * dx + dy * dy + dz * dz);
  const wasSet = state.flag;
  state.flag =
    r < distances.z &&
    (lastCameraMove === "backward" ||
      (lastCameraMove === "sideways" && (Math.abs(dx) > distances.x || Math.abs(dy) > distances.y)));
  if (!(r < distances.z && wasSet) || r === 0) return false;
  const k = distanceIn(REPEL_STEP, dt) / r;
  anchor.x += dx * k;
  anchor.y += dy * k;
  anchor.z += dz * k;
  return true;
}

/**
 * The glide home for one frame of `dt` seconds: a window farther than Mz + 0.2 from the camera
 * covers a tenth (or `rate`) of the way back to its home position per 60th of a second. Returns
 * whether it is still on its way (it needs frames).
 */
export function glideHome(camera: Vec3, anchor: Vec3, home: Vec3, mz: number, dt: number, rate = HOME_RATE): boolean {
  const r = Math.hypot(anchor.x - camera.x, anchor.y - camera.y, anchor.z - camera.z);
  if (!(r > mz + HOME_DEAD_BAND)) return false;
  const away = Math.hypot(home.x - anchor.x, home.y - anchor.y, home.z - anchor.z);
  if (away === 0) return false;
  const share = fractionIn(rate, dt);
  if (away * (1 - share) < LANDING_DISTANCE) {
    anchor.x = home.x;
    anchor.y = home.y;
    anchor.z = home.z;
    return false;
  }
  anchor.x += (home.x - anchor.x) * share;
  anchor.y += (home.y - anchor.y) * share;
  anchor.z += (home.z - anchor.z) * share;
  return true;
}
