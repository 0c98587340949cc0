import type { Vec3 } from "../../../store/types";

export interface PanSettings {
  cameraNavSpeed: Vec3;
  InvertedXAxis: boolean;
  InvertedYAxis: boolean;
}

export interface PanBounds {
  minBoundX: number;
  maxBoundX: number;
  minBoundY: number;
  maxBoundY: number;
}

/** The camera keeps this much height above the floor bound so it never sinks into the grid. */
const FLOOR_CLEARANCE = 2.5;

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), hi);

/** The nearest place across the view that the camera may stand: between the side walls, above the floor. */
export function withinPanBounds(x: number, y: number, bounds: PanBounds): { x: number; y: number } {
  return {
    x: clamp(x, bounds.minBoundX, bounds.maxBoundX),
    y: clamp(y, bounds.minBoundY + FLOOR_CLEARANCE, bounds.maxBoundY),
  };
}

/** Where a wheel scroll of (dx, dy) pixels takes the camera across the view; scrolling down lowers it. */
export function panTarget(
  camera: { x: number; y: number },
  dx: number,
  dy: number,
  settings: PanSettings,
  bounds: PanBounds,
): { x: number; y: number } {
  const sx = settings.InvertedXAxis ? -settings.cameraNavSpeed.x : settings.cameraNavSpeed.x;
  const sy = settings.InvertedYAxis ? -settings.cameraNavSpeed.y : settings.cameraNavSpeed.y;
  return withinPanBounds(camera.x + dx * sx, camera.y - dy * sy, bounds);
}
