import type { Vec3 } from "../../../store/types";
import type { WindowBox } from "../../sceneHandles";
import { MAX_CAMERA_Z } from "./depthStep";
import { withinPanBounds, type PanBounds } from "./pan";

export interface FramingView {
  /** Vertical field of view in degrees. */
  fov: number;
  /** Width over height. */
  aspect: number;
  /** Share of the view's height that the toolbar hides along the bottom edge (0 when nothing does). */
  coveredBelow?: number;
}

/** A toolbar taller than this share of the view is treated as this tall: framing keeps most of the view. */
const MOST_COVERED = 0.45;

/** Room left around the framed windows, as a share of the distance that just fits them. */
const MARGIN = 1.1;

/**
 * Where the camera stands so that every box is on screen above the toolbar: centred on them in the
 * uncovered part of the view (within the walls and above the floor), and far enough back for the box
 * that needs the most room, but never nearer to any of them than `standoff` and never farther back
 * than the camera may go. The camera looks along −z, so a point is on screen when its offset from
 * the camera's axis is within the half-view at its depth; below the axis the toolbar takes its share
 * of that half-view. Null for no boxes.
 */
export function framingPosition(
  boxes: readonly WindowBox[],
  view: FramingView,
  bounds: PanBounds,
  standoff: number,
): Vec3 | null {
  if (boxes.length === 0) return null;
  const minX = Math.min(...boxes.map((b) => b.minX));
  const maxX = Math.max(...boxes.map((b) => b.maxX));
  const minY = Math.min(...boxes.map((b) => b.minY));
  const maxY = Math.max(...boxes.map((b) => b.maxY));
  // What is left of the lower half-view above the toolbar, as a share of the upper half-view.
  const below = 1 - 2 * Math.min(Math.max(view.coveredBelow ?? 0, 0), MOST_COVERED);
  // The height at which the boxes' top needs as much room above the axis as their bottom below it.
  const { x, y } = withinPanBounds((minX + maxX) / 2, (below * maxY + minY) / (1 + below), bounds);
  const tanV = Math.tan((view.fov * Math.PI) / 360);
  const tanH = tanV * view.aspect;
  const needed = boxes.map((b) => {
    const across = Math.max(Math.abs(b.minX - x), Math.abs(b.maxX - x)) / tanH;
    const upDown = Math.max(b.maxY - y, (y - b.minY) / below) / tanV;
    return b.z + Math.max(standoff, across * MARGIN, upDown * MARGIN);
  });
  return { x, y, z: Math.min(Math.max(...needed), MAX_CAMERA_Z) };
}
