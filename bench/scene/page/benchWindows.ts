import { initialWorkspaces, type WindowRecord } from "../../../ui/store";

const COLUMNS = 8;

/**
 * Workspace 0's own windows (a portal among them) and then plain content windows up to `count`,
 * spread on a grid in front of the camera so that most of them are on screen. The first `portals`
 * of the added windows are portals instead.
 */
export function benchWindows(count: number, portals = 0): WindowRecord[] {
  const windows = initialWorkspaces[0].windows.slice(0, count).map((w) => ({ ...w }));
  for (let key = windows.length; key < count; key++) {
    const i = key - 4;
    windows.push({
      id: `bench-${key}`,
      key,
      name: i < portals ? "ws" : "app_2",
      title: `Bench ${key}`,
      position: { x: ((i % COLUMNS) - (COLUMNS - 1) / 2) * 4.5, y: 3 + Math.floor(i / COLUMNS) * 3, z: -3 - Math.floor(i / COLUMNS) },
      type: i < portals ? "portal" : "content",
      args: [4, 2.3],
      show: true,
      borderColor: "#B6D8F0",
      workspaceKey: 100 + key,
      workspaceId: 0,
    });
  }
  return windows;
}
