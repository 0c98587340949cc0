import { makeWindow } from "../store/initialWorkspaces";
import type { WindowRecord, Workspace } from "../store/types";

let made = 0;

/** A shown window of the given kind at (x, y, z); a portal leads to the workspace with `leadsTo` as its workspaceKey. */
export function win(title: string, x = 0, y = 5, z = -1, leadsTo?: number): WindowRecord {
  const portal = leadsTo !== undefined;
  return {
    ...makeWindow({ id: `${title}-${made++}`, key: 0, name: portal ? "ws" : "app_2", title, position: { x, y, z }, type: portal ? "portal" : "content", show: true, workspaceKey: leadsTo ?? 500 + made }),
    ...(portal && { leadsTo, renamed: true }),
  };
}

export function workspace(key: number, windows: WindowRecord[]): Workspace {
  return { key, workspaceKey: key === 0 ? 0 : 100 + key, name: "ws", windows: windows.map((w, i) => ({ ...w, key: i })), activeWindowId: null };
}
