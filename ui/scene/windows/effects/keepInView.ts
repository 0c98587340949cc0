// A window moved in depth stays in view: probes at its top, sides and bottom are walked inward
// until they are inside the camera's view.

/** Size of one inward step, in scene units. */
const STEP = 0.01;
/**
 * At most this many steps per probe (10 units). A probe that cannot enter the view along its own
 * axis (a window beyond the side of the view whose top is also out) would otherwise walk for ever;
 * at the bound that axis keeps its value.
 */
export const MAX_STEPS = 1000;
/** Probes sit this far inside the window's outline. */
const MARGIN = 0.15;

export type InView = (x: number, y: number, z: number) => boolean;

/**
 * The position for the dragged window at depth `z`: `x`, `y` its record's position, `halfWidth` and
 * `height` those of its world bounding box.
 */
export function keepInView(x: number, y: number, z: number, halfWidth: number, height: number, inView: InView): { x: number; y: number; z: number } {
  const topOut = !inView(x, y + MARGIN, z);
  const rightOut = !inView(x + halfWidth, y - height / 2 + MARGIN, z);
  const bottomOut = !inView(x, y - height + MARGIN, z);
  const leftOut = !inView(x - halfWidth, y - height / 2 + MARGIN, z);
  const p = { x, y, z };
  // Each walk moves at least one step and stops once its probe is inside, or at the bound.
  const walk = (start: number, step: number, probeInside: (v: number) => boolean) => {
    let v = start;
    for (let i = 0; i < MAX_STEPS; i++) {
      v += step;
      if (probeInside(v)) return v;
    }
    return start;
  };
  if (topOut) p.y = walk(p.y, -STEP, (py) => inView(p.x, py + MARGIN, z));
  if (rightOut) p.x = walk(p.x, -STEP, (px) => inView(px + halfWidth, p.y - height / 2 + MARGIN, z));
  if (bottomOut) p.y = walk(p.y, STEP, (py) => inView(p.x, py - height + MARGIN, z));
  if (leftOut) p.x = walk(p.x, STEP, (px) => inView(px - halfWidth, p.y - height / 2 + MARGIN, z));
  return p;
}
