import type { WindowRecord, Workspace } from "../../../store";
import type { DefaultWinPosition } from "../../../store/settingsParams";

/** Workspace 0 is looked at from the entrance: its windows stand this much nearer than elsewhere. */
const FIRST_WORKSPACE_NEARER = 5;
/** The Dev Settings windows keep their own place. */
const KEEPS_ITS_PLACE = "settings";

/** The depth windows stand at by default in workspace `index`. */
export const defaultDepth = (index: number, at: DefaultWinPosition) => at.z + (index === 0 ? FIRST_WORKSPACE_NEARER : 0);

/** Each workspace's windows at the default height and depth, keeping their x. */
export function defaultLocations(workspaces: readonly Workspace[], at: DefaultWinPosition): WindowRecord[][] {
  return workspaces.map((workspace, index) =>
    workspace.windows.map((w) =>
      w.name === KEEPS_ITS_PLACE
        ? w
        : { ...w, position: { x: w.position.x, y: at.y, z: defaultDepth(index, at) } },
    ),
  );
}
