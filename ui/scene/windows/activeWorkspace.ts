import type { RootState, WindowRecord, Workspace } from "../../store";

export function activeWorkspace(state: RootState): Workspace {
  return state.windows3d.workspaces[state.windows3d.activeWS];
}

export function activeWindows(state: RootState): WindowRecord[] {
  return activeWorkspace(state).windows;
}
