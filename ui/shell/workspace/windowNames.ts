// What a screen reader says of the windows and of changes to the workspace.
import type { WindowId } from "../../store/types";

export interface NamedWindow {
  id: WindowId;
  type: string;
  /** The title the window shows (a portal's from its title field). */
  title: string;
}

const windows = (n: number) => (n === 1 ? "1 window" : `${n} windows`);

/** The name of a window's group: its title, its kind, and where it stands among the workspace's windows. */
export function windowName(window: NamedWindow, position: number, count: number): string {
  return `${window.title}, ${window.type === "portal" ? "portal" : "window"} ${position} of ${count}`;
}

/** The shown windows of the workspace on display, and how the display came to it. */
export interface WorkspaceView {
  activeWS: number;
  windows: readonly NamedWindow[];
  /** The portal passed to reach this workspace or to leave the last one; null when none was. */
  portal: { title: string; entered: boolean } | null;
}

/** The polite announcement for a change of the workspace on display, or of its windows; null for none. */
export function announcement(before: WorkspaceView, after: WorkspaceView): string | null {
  if (before.activeWS !== after.activeWS) {
    const count = windows(after.windows.length);
    if (!after.portal) return `Workspace changed, ${count}`;
    return `${after.portal.entered ? "Entered" : "Left"} ${after.portal.title}, ${count}`;
  }
  const had = new Set(before.windows.map((w) => w.id));
  const has = new Set(after.windows.map((w) => w.id));
  const opened = after.windows.filter((w) => !had.has(w.id)).map((w) => `Opened ${w.title}`);
  const closed = before.windows.filter((w) => !has.has(w.id)).map((w) => `Closed ${w.title}`);
  const said = [...closed, ...opened];
  return said.length > 0 ? said.join(". ") : null;
}
