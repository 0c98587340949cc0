import { DEFAULT_WINDOW_ARGS } from "../../store/initialWorkspaces";
import { NONE_KEY, type WindowRecord } from "../../store/types";

/** A window's content size in CSS pixels; its body measures this divided by `unitScale` in the scene. */
export interface PixelSize {
  width: number;
  height: number;
}

const [DEFAULT_WIDTH, DEFAULT_HEIGHT] = DEFAULT_WINDOW_ARGS;

export function pixelSizeOfArgs(args: readonly [number, number], unitScale: number): PixelSize {
  return { width: args[0] * unitScale, height: args[1] * unitScale };
}

export function argsOfPixelSize(size: PixelSize, unitScale: number): [number, number] {
  return [size.width / unitScale, size.height / unitScale];
}

/**
 * A new plane is laid out like a page at the viewport's size, except when its workspace holds
 * only this window (by workspaceKey) and it is remembered with a size other than the default.
 */
export function keepsSizeAtCreation(
  windows: readonly WindowRecord[],
  record: WindowRecord,
  remembered: WindowRecord | undefined,
): boolean {
  return (
    windows.every((window) => window.workspaceKey === record.workspaceKey) &&
    remembered !== undefined &&
    !(remembered.args[0] === DEFAULT_WIDTH && remembered.args[1] === DEFAULT_HEIGHT)
  );
}

/**
 * Whether a remembered size comes back when the workspace is entered again: only when both the
 * width and the height differ from the default (a window widened but not heightened does not).
 */
export function restoresRememberedSize(remembered: WindowRecord | undefined): remembered is WindowRecord {
  return remembered !== undefined && remembered.args[0] !== DEFAULT_WIDTH && remembered.args[1] !== DEFAULT_HEIGHT;
}

export interface SizeWriteBackState {
  portalActivated: boolean;
  windowResize: boolean;
  lastResizedWindowKey: number;
}

/** A resized window's new size goes into its record only once the resize has ended and outside a switch. */
export function writesBackSize(record: WindowRecord, state: SizeWriteBackState): boolean {
  return (
    !state.portalActivated &&
    record.show &&
    state.lastResizedWindowKey === record.workspaceKey &&
    !state.windowResize
  );
}

/** Every window of the list with the record's workspaceKey gets `args`; the list itself when none changes. */
export function withArgs(
  windows: WindowRecord[],
  workspaceKey: number,
  args: readonly [number, number],
): WindowRecord[] {
  let changed = false;
  const next = windows.map((window) => {
    if (window.workspaceKey !== workspaceKey || (window.args[0] === args[0] && window.args[1] === args[1])) {
      return window;
    }
    changed = true;
    return { ...window, args: [args[0], args[1]] as [number, number] };
  });
  return changed ? next : windows;
}

export interface SaveCheckState extends SizeWriteBackState {
  lastOpenAppKey: number;
}

/** After a size change, the window is saved when it was just resized or just opened and is remembered. */
export function savesAfterSizeChange(
  record: WindowRecord,
  remembered: WindowRecord | undefined,
  state: SaveCheckState,
): boolean {
  return (
    (record.workspaceKey === state.lastResizedWindowKey || record.workspaceKey === state.lastOpenAppKey) &&
    !state.windowResize &&
    remembered !== undefined &&
    state.lastResizedWindowKey !== NONE_KEY
  );
}
