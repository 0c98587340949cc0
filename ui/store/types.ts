/** A point or direction in scene units: x to the right, y up, z toward the viewer. */
export interface Vec3 {
  x: number;
  y: number;
  z: number;
}

export type WindowType = "content" | "portal";

/** A window's identity: fixed for its life and kept with its remembered record across starts. */
export type WindowId = string;

/** One window of a workspace: a content window or a portal. */
export interface WindowRecord {
  id: WindowId;
  /** The record's index in its workspace's window list, renumbered when a window closes: a position, never an identity. */
  key: number;
  /** What the body holds: "app_1" (page from `src`), "settings", "ws" (portal), "is_app", "app_2". */
  name: string;
  title: string;
  /** Top centre of the window (the top edge of its title bar). */
  position: Vec3;
  type: WindowType;
  /** Body size [width, height] in scene units, title bar excluded. */
  args: [number, number];
  show: boolean;
  borderColor: string;
  /** Drawn when a launcher window opens and kept with its remembered record; for a portal, equal to `leadsTo`. */
  workspaceKey: number;
  /** A portal's way: the `workspaceKey` of the workspace it leads to. */
  leadsTo?: number;
  /** Index of the workspace holding the window; absent in workspaces made from a new portal. */
  workspaceId?: number;
  src?: string;
  fileType?: string;
  /**
   * A document's file name, which its title bar shows: `title` stays "Only Office", the title its
   * remembered record is restored by.
   */
  fileName?: string;
  /** Set once the user has named a portal: it then shows `title` rather than the title it started with. */
  renamed?: boolean;
}

export interface Workspace {
  /** Always equal to the workspace's index in the list. */
  key: number;
  /** Matched against the `workspaceKey` of the portals leading here. */
  workspaceKey: number;
  name: string;
  /** Carried by the two initial workspaces only; the operations use the slice-level field. */
  raycastWindowWorkspaceKey?: number;
  windows: WindowRecord[];
  /** The window a click, a drag or the focus made active; null for none. */
  activeWindowId: WindowId | null;
}

/** One entry of the launcher's app catalog. */
export interface AppEntry {
  id: number;
  /** `name` of the window the entry stands for, or "" when it stands for none. */
  key: string;
  name: string;
  icon: string;
  active: boolean;
  hideInAppList?: boolean;
}

/** A launcher entry the user added: a local web application's title and address. */
export interface AppShortcut {
  title: string;
  address: string;
}

/** What a window's title bar and its name for screen readers show: a document's file name, else its title. */
export function shownTitle(window: Pick<WindowRecord, "title" | "fileName">): string {
  return window.fileName ?? window.title;
}

/** No window / no workspace. */
export const NONE_KEY = -1;
