import type { CameraWindow, CameraWorkspace } from "./types";

export const win = (
  workspaceKey: number,
  z: number,
  more: Partial<Omit<CameraWindow, "position">> & { x?: number; y?: number } = {},
): CameraWindow => ({
  workspaceKey,
  type: more.type ?? "content",
  show: more.show ?? true,
  args: more.args ?? [4, 2.3],
  position: { x: more.x ?? 0, y: more.y ?? 3, z },
});

/** The two initial workspaces after the default window depth (-6) has been applied. */
export const initialWorkspaces = (): CameraWorkspace[] => [
  {
    windows: [
      win(0, -6, { show: false }), // "Income Statement 2", hidden
      win(2, -6, { x: -5 }),
      win(1, -6, { type: "portal" }), // "Work Space - 2"
      win(3, 2, { show: false }), // Dev Settings
    ],
  },
  {
    windows: [win(0, -6, { x: 4 }), win(1, -6, { x: -7 }), win(2, -6, { x: -1 }), win(3, -10, { show: false })],
  },
];
