// The system's wish for less motion: glides, lifts and fades then jump to their end in one frame.
const query = typeof matchMedia === "function" ? matchMedia("(prefers-reduced-motion: reduce)") : null;

/** Read at each use: the wish can change while the page runs. */
export const prefersReducedMotion = (): boolean => query?.matches ?? false;

/** The share of the remaining way a glide covers per frame: all of it when less motion is wished. */
export const glideShare = (share: number): number => (prefersReducedMotion() ? 1 : share);
