import { DEFAULT_WINDOW_ARGS } from "./initialWorkspaces";
import type { WindowId, WindowRecord } from "./types";

/** A window's content size in CSS pixels; its body measures this divided by `unitScale` in the scene. */
export interface PixelSize {
  width: number;
  height: number;
}

const [DEFAULT_WIDTH, DEFAULT_HEIGHT] = DEFAULT_WINDOW_ARGS;

export function pixelSizeOfArgs(args: readonly [number, number], unitScale: number): PixelSize {
  return { width: args[0] * unitScale, height: args[1] * unitScale };
}

/** The recorded size, in scene units, of a window drawn at `size`. */
export function sizeAfterResize(size: PixelSize, unitScale: number): [number, number] {
  return [size.width / unitScale, size.height / unitScale];
}

/**
 * A window is laid out like a page at the viewport's size when its workspace is shown, except when
 * it is alone there and remembered with a size other than the default.
 */
export function keepsSizeAtCreation(
  windows: readonly WindowRecord[],
  record: WindowRecord,
  remembered: WindowRecord | undefined,
): boolean {
  return (
    windows.every((window) => window.id === record.id) &&
    remembered !== undefined &&
    !(remembered.args[0] === DEFAULT_WIDTH && remembered.args[1] === DEFAULT_HEIGHT)
  );
}

/**
 * Whether a remembered size comes back when the workspace is shown again: only when both the width
 * and the height differ from the default (a window widened but not heightened does not).
 */
export function restoresRememberedSize(remembered: WindowRecord | undefined): remembered is WindowRecord {
  return remembered !== undefined && remembered.args[0] !== DEFAULT_WIDTH && remembered.args[1] !== DEFAULT_HEIGHT;
}

/**
 * The size each window of a workspace (or only those named by `only`) is drawn at once shown: a
 * remembered size where one comes back, the record's own where it is kept, else the viewport's.
 * Whether a window is alone is judged against the whole workspace.
 */
export function sizesWhenShown(
  windows: readonly WindowRecord[],
  rememberedOf: (record: WindowRecord) => WindowRecord | undefined,
  viewport: PixelSize,
  unitScale: number,
  only?: readonly WindowId[],
): Record<WindowId, PixelSize> {
  const sizes: Record<WindowId, PixelSize> = {};
  for (const record of windows) {
    if (only && !only.includes(record.id)) continue;
    const remembered = rememberedOf(record);
    if (restoresRememberedSize(remembered)) sizes[record.id] = pixelSizeOfArgs(remembered.args, unitScale);
    else if (keepsSizeAtCreation(windows, record, remembered)) sizes[record.id] = pixelSizeOfArgs(record.args, unitScale);
    else sizes[record.id] = { ...viewport };
  }
  return sizes;
}
