// Where a new window goes: the free place nearest the middle of the view, at the depth new windows
// open at, against its neighbours as sticking would leave it and within the walls.
import type { Vec3 } from "../../../store/types";

/** A window's outline across the view (title bar and body), in scene units. */
export interface Box {
  minX: number;
  maxX: number;
  minY: number;
  maxY: number;
}

export interface ViewAt {
  camera: Vec3;
  /** Vertical field of view in degrees. */
  fov: number;
  /** Width over height. */
  aspect: number;
  /** Share of the view's height the toolbar hides along the bottom edge. */
  coveredBelow: number;
}

/** What the view shows at depth `z`, above the toolbar; null for a depth at or behind the camera. */
export function viewBoxAt(view: ViewAt, z: number): Box | null {
  const distance = view.camera.z - z;
  if (distance <= 0) return null;
  const half = distance * Math.tan((view.fov * Math.PI) / 360);
  return {
    minX: view.camera.x - half * view.aspect,
    maxX: view.camera.x + half * view.aspect,
    minY: view.camera.y - half + 2 * half * view.coveredBelow,
    maxY: view.camera.y + half,
  };
}

/**
 * A window's outline at depth `from` as the camera sees it on the plane at depth `to`: what it covers
 * there. Null for a window at or behind the camera, which covers nothing ahead.
 */
export function seenAt(box: Box, from: number, to: number, camera: Vec3): Box | null {
  if (from >= camera.z) return null;
  const s = (camera.z - to) / (camera.z - from);
  return {
    minX: camera.x + (box.minX - camera.x) * s,
    maxX: camera.x + (box.maxX - camera.x) * s,
    minY: camera.y + (box.minY - camera.y) * s,
    maxY: camera.y + (box.maxY - camera.y) * s,
  };
}

const overlaps = (a: Box, b: Box) => a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
const within = (a: Box, b: Box) => a.minX >= b.minX && a.maxX <= b.maxX && a.minY >= b.minY && a.maxY <= b.maxY;
/** Rounding in the sums below must not make a box that touches its neighbour's gap overlap it. */
const SLACK = 1e-9;

export interface FreePlaceInput {
  /** Where the window may lie: the view at its depth. */
  view: Box;
  /** Its middle: the new window is wanted as near here as it can be. */
  centre: { x: number; y: number };
  /** The new window's whole width and height, title bar included. */
  size: { width: number; height: number };
  /** What other windows cover at its depth. */
  taken: readonly Box[];
  /** Left between the new window and a neighbour, as sticking leaves it. */
  gap: number;
  /** Whether a box keeps within the walls. */
  allowed: (box: Box) => boolean;
}

/**
 * The free box nearest `centre` for the window, or null when none lies wholly in the view. The
 * nearest free place either is centred where wanted or touches (at `gap`) a neighbour or an edge of
 * the view on each axis it was moved along, so those few places are all that need trying.
 */
export function freePlace({ view, centre, size, taken, gap, allowed }: FreePlaceInput): Box | null {
  const halfW = size.width / 2;
  const halfH = size.height / 2;
  const kept = taken.map((b) => ({ minX: b.minX - gap, maxX: b.maxX + gap, minY: b.minY - gap, maxY: b.maxY + gap }));
  const xs = [centre.x, view.minX + halfW, view.maxX - halfW, ...kept.flatMap((b) => [b.minX - halfW, b.maxX + halfW])];
  const ys = [centre.y, view.minY + halfH, view.maxY - halfH, ...kept.flatMap((b) => [b.minY - halfH, b.maxY + halfH])];
  const inner = { minX: view.minX - SLACK, maxX: view.maxX + SLACK, minY: view.minY - SLACK, maxY: view.maxY + SLACK };
  let best: Box | null = null;
  let bestDistance = Infinity;
  for (const x of xs) {
    for (const y of ys) {
      const distance = (x - centre.x) ** 2 + (y - centre.y) ** 2;
      if (distance >= bestDistance) continue;
      const box = { minX: x - halfW, maxX: x + halfW, minY: y - halfH, maxY: y + halfH };
      const shrunk = { minX: box.minX + SLACK, maxX: box.maxX - SLACK, minY: box.minY + SLACK, maxY: box.maxY - SLACK };
      if (!within(box, inner) || !allowed(box) || kept.some((b) => overlaps(shrunk, b))) continue;
      best = box;
      bestDistance = distance;
    }
  }
  return best;
}
