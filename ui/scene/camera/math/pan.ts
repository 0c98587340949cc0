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
  return {
    x: clamp(camera.x + dx * sx, bounds.minBoundX, bounds.maxBoundX),
    y: clamp(camera.y - dy * sy, bounds.minBoundY + FLOOR_CLEARANCE, bounds.maxBoundY),
  };
}
