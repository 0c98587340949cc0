import type { Vec3, WindowRecord, WindowType, Workspace } from "./types";
import { initialWindowId } from "./windowIds";

export const DEFAULT_WINDOW_ARGS: [number, number] = [4, 2.3];
export const DEFAULT_BORDER_COLOR = "#B6D8F0";

interface WindowSeed {
  id: WindowRecord["id"];
  key: number;
  name: string;
  title: string;
  position: Vec3;
  type: WindowType;
  show: boolean;
  workspaceKey: number;
  workspaceId?: number;
  leadsTo?: number;
}

/** A window with the default size and border, fields in record order. */
export function makeWindow(seed: WindowSeed): WindowRecord {
  const record: WindowRecord = {
    id: seed.id,
    key: seed.key,
    name: seed.name,
    title: seed.title,
    position: seed.position,
    type: seed.type,
    args: [...DEFAULT_WINDOW_ARGS],
    show: seed.show,
    borderColor: DEFAULT_BORDER_COLOR,
    workspaceKey: seed.workspaceKey,
  };
  if (seed.workspaceId !== undefined) record.workspaceId = seed.workspaceId;
  if (seed.leadsTo !== undefined) record.leadsTo = seed.leadsTo;
  return record;
}

// Only x survives start-up: the windows root moves every window but Dev Settings to the
// default height and depth.
export const initialWorkspaces: readonly Workspace[] = [
  {
    key: 0,
    workspaceKey: 0,
    name: "main",
    raycastWindowWorkspaceKey: 0,
    windows: [
      makeWindow({ id: initialWindowId(0, 0), key: 0, name: "is_app", title: "Income Statement 2", position: { x: 0, y: 2, z: -1 }, type: "content", show: false, workspaceKey: 0, workspaceId: 0 }),
      makeWindow({ id: initialWindowId(0, 2), key: 1, name: "app_2", title: "App - 2", position: { x: -5, y: 3, z: -1 }, type: "content", show: true, workspaceKey: 2, workspaceId: 0 }),
      makeWindow({ id: initialWindowId(0, 1), key: 2, name: "ws", title: "Work Space - 2", position: { x: 0, y: 4, z: -1 }, type: "portal", show: true, workspaceKey: 1, leadsTo: 1, workspaceId: 0 }),
      makeWindow({ id: initialWindowId(0, 3), key: 3, name: "settings", title: "Dev Settings", position: { x: -1, y: 3, z: 2 }, type: "content", show: false, workspaceKey: 3, workspaceId: 0 }),
    ],
    activeWindowId: null,
  },
  {
    key: 1,
    workspaceKey: 1,
    name: "ws-2",
    raycastWindowWorkspaceKey: 0,
    windows: [
      makeWindow({ id: initialWindowId(1, 0), key: 0, name: "app_1", title: "App - 1", position: { x: 4, y: 3, z: -10 }, type: "content", show: true, workspaceKey: 0, workspaceId: 1 }),
      makeWindow({ id: initialWindowId(1, 1), key: 1, name: "app_2", title: "App - 2", position: { x: -7, y: 4, z: -9 }, type: "content", show: true, workspaceKey: 1, workspaceId: 1 }),
      makeWindow({ id: initialWindowId(1, 2), key: 2, name: "is_app", title: "Income Statement", position: { x: -1, y: 4, z: -11 }, type: "content", show: true, workspaceKey: 2, workspaceId: 1 }),
      makeWindow({ id: initialWindowId(1, 3), key: 3, name: "settings", title: "Dev Settings", position: { x: 9, y: 3, z: -10 }, type: "content", show: false, workspaceKey: 3, workspaceId: 1 }),
    ],
    activeWindowId: null,
  },
];
