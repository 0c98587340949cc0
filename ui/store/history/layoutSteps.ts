import type { WindowRecord } from "../types";
import type { WorkspaceSnapshot } from "../workspaceSnapshot";
import { sameWindow } from "../remembered/identity";
import { findRemembered, saveRemembered } from "../remembered/rememberedList";

/** The windows of every workspace, by workspace index: what a step of the layout changes. */
export type Layout = readonly (readonly WindowRecord[])[];

/** How many steps back undo reaches. */
export const UNDO_STEPS = 50;

const holds = (windows: readonly WindowRecord[] | undefined, record: WindowRecord) => windows?.some((w) => sameWindow(w, record)) ?? false;

export function sameLayout(a: Layout, b: Layout): boolean {
  return a.length === b.length && a.every((windows, i) => windows === b[i] || JSON.stringify(windows) === JSON.stringify(b[i]));
}

/** A window closed by a step, where it stood in its list. */
export interface ClosedWindow {
  workspace: number;
  index: number;
  record: WindowRecord;
}

export function closedBetween(before: Layout, after: Layout): ClosedWindow[] {
  return before.flatMap((windows, workspace) =>
    windows.flatMap((record, index) => (holds(after[workspace], record) ? [] : [{ workspace, index, record }])),
  );
}

/** The layout with a closed window back at its place in its list, every key its index again. */
export function withReopened(layout: Layout, closed: ClosedWindow): Layout | null {
  const windows = layout[closed.workspace];
  if (!windows || holds(windows, closed.record)) return null;
  const next = [...windows];
  next.splice(Math.min(closed.index, next.length), 0, closed.record);
  return layout.map((list, i) => (i === closed.workspace ? next.map((w, key) => (w.key === key ? w : { ...w, key })) : list));
}

/**
 * The remembered windows once the layout goes from `from` to `to`, as the gestures would have left
 * them: a window that comes back is remembered again, one that goes is forgotten, and a remembered
 * window that changed is remembered as it now is.
 */
export function rememberedAfter(planeDatas: WindowRecord[], from: Layout, to: Layout): WindowRecord[] {
  let next = planeDatas;
  to.forEach((windows, workspace) => {
    // A workspace gone since (Home keeps only the first two) gets none of its windows back.
    if (!from[workspace]) return;
    for (const record of windows) {
      const was = from[workspace].find((w) => sameWindow(w, record));
      if (was === record) continue;
      if (!was || findRemembered(next, record)) next = saveRemembered(next, record).planeDatas;
    }
  });
  for (const { record } of closedBetween(from, to)) next = next.filter((entry) => !sameWindow(entry, record));
  return next;
}

/** Windows whose size differs between the two layouts. */
export function resizedBetween(from: Layout, to: Layout): WindowRecord[] {
  return to.flatMap((windows, workspace) =>
    windows.filter((record) => {
      const was = from[workspace]?.find((w) => sameWindow(w, record));
      return was !== undefined && (was.args[0] !== record.args[0] || was.args[1] !== record.args[1]);
    }),
  );
}

/** Home's reset, taken whole: what it left behind and what it found. */
export interface ResetTaken {
  /** Names the reset to the button that takes it back. */
  serial: number;
  before: WorkspaceSnapshot;
  after: WorkspaceSnapshot;
}

/** Where an undo or redo goes: a layout, or (for a reset and its taking back) the whole workspace. */
export type Goal = { layout: Layout } | { snapshot: WorkspaceSnapshot };

interface Step {
  before: Layout;
  after: Layout;
  /** A step that changed more than windows puts the whole workspace back. */
  snapshots?: { before: WorkspaceSnapshot; after: WorkspaceSnapshot };
  /** The reset this step is, for the button that takes it back. */
  resetSerial?: number;
}

const layoutOfSnapshot = (snapshot: WorkspaceSnapshot): Layout => snapshot.windows3d.workspaces.map((w) => w.windows);

const goal = (step: Step, side: "before" | "after"): Goal => (step.snapshots ? { snapshot: step.snapshots[side] } : { layout: step[side] });

/**
 * The steps of the layout the user took. A step opens when a gesture begins and ends when it is
 * let go; what it changed is read when the next step begins or the history is used, so that what
 * a gesture sets off after its release (a size written back, a new window placed) belongs to it.
 * A step that changed nothing is no step.
 */
export class LayoutHistory {
  private opened: Layout | null = null;
  private ended: Layout | null = null;
  private readonly done: Step[] = [];
  private readonly undone: Step[] = [];
  private closed: ClosedWindow[] = [];

  begin(now: Layout): void {
    if (this.opened) return;
    this.settle(now);
    this.opened = now;
  }

  end(): void {
    if (!this.opened) return;
    this.ended = this.opened;
    this.opened = null;
  }

  /** Where to go back to, if there is a step to undo. */
  undo(now: Layout): Goal | null {
    const step = this.shift(now, this.done, this.undone);
    return step ? goal(step, "before") : null;
  }

  redo(now: Layout): Goal | null {
    const step = this.shift(now, this.undone, this.done);
    return step ? goal(step, "after") : null;
  }

  /** A reset, made at once and whole: one step, closing a gesture still open first. */
  reset(taken: ResetTaken): void {
    this.end();
    this.settle(layoutOfSnapshot(taken.before));
    const snapshots = { before: taken.before, after: taken.after };
    this.record({ before: layoutOfSnapshot(taken.before), after: layoutOfSnapshot(taken.after), snapshots, resetSerial: taken.serial });
  }

  /**
   * Takes back the reset named `serial` while it is in effect: as an undo when it is the latest step,
   * otherwise as a step of its own from `current` to what the reset found, the steps since undone with
   * it. Null once the reset has been undone (or has left the history).
   */
  takeBackReset(serial: number, now: Layout, current: () => WorkspaceSnapshot): Goal | null {
    this.end();
    this.settle(now);
    const index = this.done.findIndex((step) => step.resetSerial === serial);
    if (index < 0) return null;
    if (index === this.done.length - 1) return this.undo(now);
    const found = this.done[index].snapshots!.before;
    this.record({ before: now, after: layoutOfSnapshot(found), snapshots: { before: current(), after: found } });
    return { snapshot: found };
  }

  /** Ends any open step, then moves the latest step of `from` over to `to`. */
  private shift(now: Layout, from: Step[], to: Step[]): Step | undefined {
    this.end();
    this.settle(now);
    const step = from.pop();
    if (step) to.push(step);
    return step;
  }

  /** The layout with the last closed window that is not back yet reopened where it was; a step of its own. */
  reopen(now: Layout): Layout | null {
    this.end();
    this.settle(now);
    for (let closed = this.closed.pop(); closed; closed = this.closed.pop()) {
      const after = withReopened(now, closed);
      if (after) {
        this.record({ before: now, after });
        return after;
      }
    }
    return null;
  }

  private settle(now: Layout): void {
    const before = this.ended;
    this.ended = null;
    if (!before || sameLayout(before, now)) return;
    this.record({ before, after: now });
    this.closed.push(...closedBetween(before, now));
    this.closed.splice(0, Math.max(0, this.closed.length - UNDO_STEPS));
  }

  private record(step: Step): void {
    this.done.push(step);
    this.done.splice(0, Math.max(0, this.done.length - UNDO_STEPS));
    // Emptied in place: undo and redo hand the lists themselves to `shift`.
    this.undone.length = 0;
  }
}
