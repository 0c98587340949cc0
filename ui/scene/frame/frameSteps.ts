// The scene's per-frame work runs in a fixed order before each draw: the camera first, then every
// window plane in window-list order, then the windows root. Mount order cannot give that order
// (planes created after a workspace change would subscribe after the root), so the steps register
// here with their phase and position and one driver runs them.

export type FramePhase = "camera" | "plane" | "root";

export type FrameStep<S> = (state: S, delta: number) => void;

interface Entry<S> {
  phase: number;
  order: number;
  seq: number;
  step: FrameStep<S>;
}

const PHASE_RANK: Record<FramePhase, number> = { camera: 0, plane: 1, root: 2 };

export class FrameSteps<S> {
  private entries: Entry<S>[] = [];
  private sorted = true;
  private seq = 0;

  /** Adds a step; `order` sorts steps within a phase. Returns the function that removes it. */
  register(phase: FramePhase, order: number, step: FrameStep<S>): () => void {
    const entry: Entry<S> = { phase: PHASE_RANK[phase], order, seq: this.seq++, step };
    this.entries.push(entry);
    this.sorted = false;
    return () => {
      const i = this.entries.indexOf(entry);
      if (i >= 0) this.entries.splice(i, 1);
    };
  }

  run(state: S, delta: number): void {
    if (!this.sorted) {
      this.entries.sort((a, b) => a.phase - b.phase || a.order - b.order || a.seq - b.seq);
      this.sorted = true;
    }
    // A step may unregister itself or others while running; iterate over a snapshot.
    for (const entry of this.entries.slice()) entry.step(state, delta);
  }

  get size(): number {
    return this.entries.length;
  }
}
