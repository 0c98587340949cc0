// The workspace's motion was tuned in frames of a 60 Hz display: a glide covers a share of the
// remaining way per frame, a push or a scroll a distance per frame. Counted in frames, everything
// moves six times slower where the machine draws ten frames a second. These turn each per-frame
// value into what the same motion does in the time a frame actually took, so that motion arrives
// at the same time at any frame rate and is unchanged at 60.

/** The frame rate the per-frame values were tuned at. */
export const TUNED_FPS = 60;
/** One frame at the tuned rate, in seconds. */
export const TUNED_FRAME_S = 1 / TUNED_FPS;
/** A frame counts as at most this long: a page that stalled resumes its motion, it does not jump. */
export const MAX_FRAME_S = 0.1;

/**
 * A glide this close to its end lands there and stops asking for frames: about half a pixel for
 * the nearest a window comes to the camera (two units) at the edge of a 1920-pixel-wide view.
 * Closer than that it would go on drawing frames nobody can see for as long again as the visible
 * part of the glide took.
 */
export const LANDING_DISTANCE = 1e-3;

/** How many frames at the tuned rate `dt` seconds stand for (capped). */
const tunedFrames = (dt: number): number => Math.min(Math.max(dt, 0), MAX_FRAME_S) * TUNED_FPS;

/**
 * Share of the remaining way covered in `dt` seconds by a glide that covers `k` of it per tuned frame.
 * A glide that covers the whole way per frame (less motion is wished) arrives in any frame, even one
 * that stands for no time.
 */
export function fractionIn(k: number, dt: number): number {
  if (k >= 1) return 1;
  return 1 - Math.pow(1 - k, tunedFrames(dt));
}

/** Distance covered in `dt` seconds by a motion of `perFrame` per tuned frame. */
export function distanceIn(perFrame: number, dt: number): number {
  return perFrame * tunedFrames(dt);
}

/**
 * The time a frame stands for. While motion runs on from the frame before, the time since that
 * frame (capped where it is turned into motion); a frame that ends a rest (input woke the scene after seconds without frames) starts the
 * motion it brings with one tuned frame, or it would open with a jump.
 */
export function frameSeconds(sincePrevious: number, motionRunning: boolean): number {
  return motionRunning ? sincePrevious : TUNED_FRAME_S;
}
