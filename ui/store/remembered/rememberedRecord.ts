import { DEFAULT_BORDER_COLOR, DEFAULT_WINDOW_ARGS } from "../initialWorkspaces";
import type { Vec3, WindowRecord } from "../types";

/**
 * Keys from here up mark the windows the launcher opened; the initial workspaces number theirs
 * from 0 to 3, and new portal workspaces use 0.
 */
export const LAUNCHED_KEY_MIN = 10;

/** The title under which an uploaded document's window is remembered and restored. */
export const UPLOADED_DOCUMENT_TITLE = "Only Office";

const NEW_KEY_MIN = 100;
const NEW_KEY_MAX = 10000;

/** A key for a newly opened window: uniform over 100..10000, both included. */
export function newWindowKey(random: () => number = Math.random): number {
  return Math.floor(random() * (NEW_KEY_MAX - NEW_KEY_MIN + 1)) + NEW_KEY_MIN;
}

export interface OpenedWindow {
  id: WindowRecord["id"];
  title: string;
  kind: "content" | "portal";
  /** Where the window goes: the point in front of the camera when it was opened. */
  position: Vec3;
  workspaceKey: number;
  /** The workspace it was opened in. */
  workspaceId: number;
  src?: string;
  fileType?: string;
  fileName?: string;
}

/**
 * The remembered-window record of a window opened from the launcher, fields in their stored order.
 * It has no `key`: that is the window's place in its list, which the record does not fix.
 */
export function rememberedRecord(opened: OpenedWindow): WindowRecord {
  const portal = opened.kind === "portal";
  const record = {
    name: portal ? "New Portal" : "app_1",
    title: opened.title,
    position: { ...opened.position },
    // Portal records have always been stored as "Portal"; nothing reads a record's type back.
    type: portal ? "Portal" : "content",
    args: [...DEFAULT_WINDOW_ARGS],
    show: true,
    borderColor: DEFAULT_BORDER_COLOR,
    workspaceKey: opened.workspaceKey,
    workspaceId: opened.workspaceId,
    ...(opened.src !== undefined && { src: opened.src }),
    ...(opened.fileType !== undefined && { fileType: opened.fileType }),
    ...(opened.fileName !== undefined && { fileName: opened.fileName }),
    // Last: records stored before ids read the same, with one member more.
    id: opened.id,
  };
  return record as unknown as WindowRecord;
}
