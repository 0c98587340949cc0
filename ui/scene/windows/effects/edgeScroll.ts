// Resting the pointer at the border of the page scrolls the camera, and a dragged window with it.
import type { NavigationState } from "../../../store/navigationSlice";
import { distanceIn } from "../../frame/frameTime";

/** Width of the band along each edge of the page, in CSS pixels. */
export const EDGE_BAND_PX = 25;

export interface PlanePointer {
  x: number;
  y: number;
  /** The position came from a drag of this plane's window (not from a plain mouse move). */
  fromDrag: boolean;
}

export const inEdgeBand = (x: number, y: number, width: number, height: number) =>
  x < EDGE_BAND_PX || x > width - EDGE_BAND_PX || y < EDGE_BAND_PX || y > height - EDGE_BAND_PX;

export interface EdgeScroll {
  /** The pointer is in the band and scrolling (or was stopped only by the lower wall). */
  flag: boolean;
  /** How far this frame moved the dragged window, in scene units. */
  shiftX: number;
  shiftY: number;
  /** The camera moved this frame. */
  moved: boolean;
}

type Bounds = Pick<NavigationState, "minBoundX" | "maxBoundX" | "minBoundY" | "maxBoundY">;

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), hi);

/**
 * One plane's edge scrolling for one frame of `dt` seconds; moves `camera` in place and writes into
 * `out` (no allocation per frame). `speed` is the distance per frame at 60 frames a second.
 * `activeY` is the y of the active window's record, or null without one: scrolling down needs an
 * active window that is not already down at the floor.
 */
export function edgeScroll(
  pointer: PlanePointer,
  viewport: { width: number; height: number },
  camera: { x: number; y: number },
  bounds: Bounds,
  speed: number,
  activeY: number | null,
  dt: number,
  out: EdgeScroll,
): EdgeScroll {
  const s = distanceIn(pointer.fromDrag ? speed : speed / 2, dt);
  out.shiftX = 0;
  out.shiftY = 0;
  out.moved = false;
  if (pointer.x > viewport.width - EDGE_BAND_PX) {
    out.flag = true;
    out.shiftX = s;
    camera.x = clamp(camera.x + s, bounds.minBoundX + 2.5, bounds.maxBoundX);
    out.moved = true;
  }
  if (pointer.x < EDGE_BAND_PX) {
    out.flag = true;
    out.shiftX = -s;
    camera.x = clamp(camera.x - s, bounds.minBoundX + 2.5, bounds.maxBoundX);
    out.moved = true;
  }
  if (pointer.y < EDGE_BAND_PX) {
    out.flag = true;
    out.shiftY = s;
    camera.y = clamp(camera.y + s, bounds.minBoundY + 2.5, bounds.maxBoundY);
    out.moved = true;
  }
  if (pointer.y > viewport.height - EDGE_BAND_PX) {
    out.flag = true;
    const floor = bounds.minBoundY + 3;
    // Stopped here, the camera keeps a sideways move already made, but no window is shifted at all.
    if (activeY === null || clamp(activeY, floor, bounds.maxBoundY + 3) === floor) {
      out.shiftX = 0;
      return out;
    }
    out.shiftY = -s;
    camera.y = clamp(camera.y - s, bounds.minBoundY + 2.5, bounds.maxBoundY);
    out.moved = true;
  }
  if (!out.moved) out.flag = false;
  return out;
}
