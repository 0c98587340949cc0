// A window fully covered on screen by a nearer one rises until it peeks out. A pass runs at most
// every half second of scene time, and only while nothing moves.

/** Scene seconds between two peek checks. */
export const PEEK_INTERVAL_S = 0.5;
/** Duration of one lift, in seconds. */
export const PEEK_TWEEN_S = 0.2;
/** Extra lift per unit of depth between the two windows, from one unit apart on. */
const LIFT_PER_DEPTH = 0.15;

/** A window's screen rectangle in canvas pixels (y down, so minY belongs to the lower edge and is the larger). */
export interface PeekRect {
  windowId: number;
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
  /** Depth of the window's anchor. */
  z: number;
}

export interface Lift {
  windowId: number;
  lift: number;
}

/** A's rectangle lies inside B's grown by `t` on every side. */
const inside = (a: PeekRect, b: PeekRect, t: number) =>
  a.minX > b.minX - t && a.maxX < b.maxX + t && a.minY < b.minY + t && a.maxY > b.maxY - t;

/**
 * The lifts of one pass over the candidates' rectangles (null for those outside the view), in
 * list order; a window may appear more than once. `coefficient` is the base lift and `t` the
 * tolerance in pixels.
 */
export function peekLifts(rects: readonly (PeekRect | null)[], coefficient: number, t: number): Lift[] {
  const lifts: Lift[] = [];
  for (let i = 0; i < rects.length; i++) {
    const a = rects[i];
    if (!a) continue;
    for (let j = i + 1; j < rects.length; j++) {
      const b = rects[j];
      if (!b) continue;
      const dz = Math.abs(a.z - b.z);
      const lift = coefficient + (dz >= 1 ? LIFT_PER_DEPTH * dz : 0);
      if (inside(a, b, t) && a.z <= b.z) lifts.push({ windowId: a.windowId, lift });
      else if (inside(b, a, t) && a.z >= b.z) lifts.push({ windowId: b.windowId, lift });
    }
  }
  return lifts;
}

/** Scene time keeping for the passes: a check may run once half a second has passed since the last one ran. */
export class PeekClock {
  private last = 0;

  due(elapsed: number): boolean {
    return this.untilDue(elapsed) === 0;
  }

  ran(elapsed: number): void {
    this.last = elapsed;
  }

  /** Seconds from `elapsed` until a check may run; 0 when it may now. */
  untilDue(elapsed: number): number {
    return Math.max(0, this.last + PEEK_INTERVAL_S - elapsed);
  }
}
