// A window dragged near a neighbour snaps to the neighbour's edge (side by side or one above the
// other), and during a depth drag to the neighbour's depth; it lets go once the pointer has moved
// far enough from where the snap began, and cannot snap again for a moment after.
import type { WindowRecord } from "../../../store";
import type { StickyWindows } from "../../../store/settingsParams";
import { TITLE_BAR_UNITS } from "../titleBar";

/** After a snap lets go, no new snap for this long. */
export const STICK_LOCK_MS = 500;
/** Gap left between two snapped windows, in scene units. */
export const SNAP_GAP = 0.05;

export interface Sticky {
  axis: "x" | "y" | null;
  /** Page pixel position of the pointer where the snap began. */
  stickyX: number | null;
  stickyY: number | null;
  neighbour: WindowRecord | null;
  connect: number;
  /** Time (ms) until which no new snap may begin. */
  lockedUntil: number;
}

export const newSticky = (): Sticky => ({ axis: null, stickyX: null, stickyY: null, neighbour: null, connect: 0, lockedUntil: -Infinity });

/** The dragged window's size for snapping, in scene units (kept by its plane). */
export interface SnapSize {
  width: number;
  height: number;
}

export interface StickInput {
  sticky: Sticky;
  /** The dragged window's record before this event's move. */
  dragged: WindowRecord;
  snap: SnapSize;
  /** The other windows of the active workspace, in list order (the dragged one may be among them). */
  windows: readonly WindowRecord[];
  allow: StickyWindows;
  pointer: { x: number; y: number };
  /** The pointer projected onto the window's depth plane. */
  projected: { x: number; y: number };
  /** Grab offset of the drag; the release of a snap takes it afresh from the pointer. */
  grab: { dx: number; dy: number };
  edgeScrolling: boolean;
  now: number;
}

/** Search, release test and snap of one drag event; returns the window's new x and y (before the clamps). */
export function stickAcross(input: StickInput): { x: number; y: number } {
  const { sticky, dragged: t, snap, allow, pointer, projected, grab } = input;
  if (!input.edgeScrolling && sticky.axis === null && input.now >= sticky.lockedUntil) {
    for (const b of input.windows) {
      if (b.id === t.id || !b.show) continue;
      const dx = Math.abs(b.position.x - t.position.x);
      const dy = Math.abs(b.position.y + TITLE_BAR_UNITS - t.position.y);
      const dz = Math.abs(b.position.z - t.position.z);
      const cx = (b.args[0] + snap.width) / 2 + SNAP_GAP;
      const cy = (t.position.y > b.position.y ? snap.height : b.args[1]) - SNAP_GAP;
      if (!(dx < 1.02 * cx && dy < 1.02 * cy && dz < 1)) continue;
      if (allow.xAllow && dx > dy && dx > 0.98 * cx) {
        Object.assign(sticky, { axis: "x", stickyX: pointer.x, stickyY: null, neighbour: b, connect: cx });
      }
      if (allow.yAllow && dx < dy && dy > 0.98 * cy) {
        Object.assign(sticky, { axis: "y", stickyY: pointer.y, stickyX: null, neighbour: b, connect: cy });
      }
    }
  }
  let release = false;
  if (!input.edgeScrolling && sticky.stickyX !== null && Math.abs(pointer.x - sticky.stickyX) > allow.xDistance) {
    grab.dx = projected.x - t.position.x;
    release = true;
  }
  if (!input.edgeScrolling && sticky.stickyY !== null && Math.abs(pointer.y - sticky.stickyY) > allow.yDistance) {
    grab.dy = projected.y - t.position.y;
    release = true;
  }
  const p = { x: projected.x - grab.dx, y: projected.y - grab.dy };
  const b = sticky.neighbour;
  if (sticky.stickyX !== null && b) {
    if (release) {
      sticky.axis = null;
      sticky.stickyX = null;
      sticky.lockedUntil = input.now + STICK_LOCK_MS;
    } else {
      p.x = b.position.x < p.x ? b.position.x + sticky.connect : b.position.x - sticky.connect;
    }
  }
  if (sticky.stickyY !== null && b) {
    if (release) {
      sticky.axis = null;
      sticky.stickyY = null;
      sticky.lockedUntil = input.now + STICK_LOCK_MS;
    } else {
      const n = b.position.y + TITLE_BAR_UNITS;
      p.y = n < p.y ? n + sticky.connect : n - sticky.connect;
    }
  }
  return p;
}

/** Depth sticking of one depth-drag event: the depth to write for the wanted depth `z`. */
export function stickDepth(
  sticky: Sticky,
  dragged: WindowRecord,
  windows: readonly WindowRecord[],
  z: number,
  pointerY: number,
  allow: StickyWindows,
): number {
  const t = dragged.position;
  const b = windows.find(
    (w) =>
      w.id !== dragged.id &&
      w.show &&
      Math.abs(w.position.x - t.x) < 5 &&
      Math.abs(w.position.y - t.y) < 3 &&
      Math.abs(w.position.z - t.z) < 0.2,
  );
  if (b && sticky.stickyY === null && ((t.z < b.position.z && z > b.position.z) || (t.z > b.position.z && z < b.position.z))) {
    sticky.stickyY = pointerY;
  }
  if (allow.zAllow && b && sticky.stickyY !== null && Math.abs(sticky.stickyY - pointerY) < allow.zDistance) return b.position.z;
  sticky.stickyY = null;
  return z;
}
