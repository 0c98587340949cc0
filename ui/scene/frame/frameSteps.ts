// The scene's per-frame work runs in a fixed order before each draw: the camera first, then every
// window plane in window-list order, then the windows root, and last the HTML overlays, which
// follow wherever the others left the camera and the windows. Mount order cannot give that order
// (planes created after a workspace change would subscribe after the root), so the steps register
// here with their phase and position and one driver runs them.
//
// Frames are drawn on demand. A step that moves something over time (a glide, inertia, edge
// scrolling, a tween) answers true while it needs the next frame; the return type makes every
// step say so, so a new effect cannot forget it and leave the scene frozen half-way.
//
// Steps get the seconds their frame stands for (frameTime.ts), never a frame count.

import { frameSeconds } from "./frameTime";

export type FramePhase = "camera" | "plane" | "root" | "overlay";

/** Runs once per drawn frame with the seconds it stands for; returns true while it needs another frame after this one. */
export type FrameStep<S> = (state: S, dt: number) => boolean;

interface Entry<S> {
  phase: number;
  order: number;
  seq: number;
  step: FrameStep<S>;
}

const PHASE_RANK: Record<FramePhase, number> = { camera: 0, plane: 1, root: 2, overlay: 3 };

export class FrameSteps<S> {
  private entries: Entry<S>[] = [];
  /** The sorted list a frame runs over; rebuilt only when steps come or go, never per frame. */
  private order: Entry<S>[] | null = [];
  private seq = 0;
  /** The last frame asked for this one: its motion runs on. */
  private running = false;

  /** Adds a step; `order` sorts steps within a phase. Returns the function that removes it. */
  register(phase: FramePhase, order: number, step: FrameStep<S>): () => void {
    const entry: Entry<S> = { phase: PHASE_RANK[phase], order, seq: this.seq++, step };
    this.entries.push(entry);
    this.order = null;
    return () => {
      const i = this.entries.indexOf(entry);
      if (i < 0) return;
      this.entries.splice(i, 1);
      this.order = null;
    };
  }

  /**
   * Runs every step (none is skipped because another already asked for more); true if any asked.
   * `sincePrevious` is the time since the last drawn frame, however long the scene rested.
   */
  run(state: S, sincePrevious: number): boolean {
    const dt = frameSeconds(sincePrevious, this.running);
    // A step may unregister itself or others while running: the frame finishes over the list it
    // started with, and the next frame takes a new one.
    const order = (this.order ??= [...this.entries].sort((a, b) => a.phase - b.phase || a.order - b.order || a.seq - b.seq));
    let more = false;
    for (let i = 0; i < order.length; i++) if (order[i].step(state, dt)) more = true;
    this.running = more;
    return more;
  }

  get size(): number {
    return this.entries.length;
  }
}
