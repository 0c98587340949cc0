import type { WindowRecord, Workspace } from "./types";
import { makeWindow } from "./initialWorkspaces";
import { portalWorkspaceWindowId } from "./windowIds";

/** Where a new content window first appears; the launcher moves it in front of the camera soon after. */
const NEW_CONTENT_POSITION = { x: 0, y: 2, z: 2.5 };

/** The key a window appended to `windows` takes. */
export function nextWindowKey(windows: readonly WindowRecord[]): number {
  return windows.length === 0 ? 0 : windows[windows.length - 1].key + 1;
}

export function appendWindow(workspace: Workspace, make: (key: number) => WindowRecord): void {
  workspace.windows.push(make(nextWindowKey(workspace.windows)));
}

export interface NewSitePayload {
  id: WindowRecord["id"];
  workspaceIndex: number;
  workspaceKey: number;
  sourcefile: string;
  title: string;
}

export interface NewOnlyOfficePayload {
  id: WindowRecord["id"];
  workspaceIndex: number;
  workspaceKey: number;
  sourcefile: string;
  fileType?: string;
  /** The document's file name, for its title bar. */
  fileName?: string;
}

export interface NewPortalPayload {
  id: WindowRecord["id"];
  workspaceIndex: number;
  newKey: number;
  workspaceId: number;
}

export function newPageWindow(key: number, title: string, payload: NewSitePayload | NewOnlyOfficePayload): WindowRecord {
  return {
    ...makeWindow({
      id: payload.id,
      key,
      name: "app_1",
      title,
      position: { ...NEW_CONTENT_POSITION },
      type: "content",
      show: true,
      workspaceKey: payload.workspaceKey,
      workspaceId: payload.workspaceIndex,
    }),
    src: payload.sourcefile,
  };
}

export function newPortalWindow(key: number, payload: NewPortalPayload): WindowRecord {
  // Deeper from inner workspaces, whose own windows start further back.
  const z = payload.workspaceIndex === 0 ? -1 : -5.4;
  return makeWindow({
    id: payload.id,
    key,
    name: "ws",
    title: "New Portal",
    position: { x: 10, y: 5, z },
    type: "portal",
    show: true,
    workspaceKey: payload.newKey,
    workspaceId: payload.workspaceId,
    leadsTo: payload.newKey,
  });
}

/** The workspace behind a new portal: its hidden windows all share workspaceKey 0 and carry no workspaceId. */
export function newPortalWorkspace(index: number, workspaceKey: number): Workspace {
  return {
    key: index,
    workspaceKey,
    name: "new_ws",
    windows: [
      makeWindow({ id: portalWorkspaceWindowId(workspaceKey, "is_app"), key: 0, name: "is_app", title: "Income Statement 2", position: { ...NEW_CONTENT_POSITION }, type: "content", show: false, workspaceKey: 0 }),
      makeWindow({ id: portalWorkspaceWindowId(workspaceKey, "settings"), key: 1, name: "settings", title: "Dev Settings", position: { x: -1, y: 3, z: 2 }, type: "content", show: false, workspaceKey: 0 }),
    ],
    activeWindowId: null,
  };
}
