import type { Workspace } from "../../store/types";

/** Index of the workspace a portal leads to (the one sharing its workspaceKey), or -1. */
export function portalTargetIndex(workspaces: readonly Workspace[], portalWorkspaceKey: number): number {
  return workspaces.findIndex((workspace) => workspace.workspaceKey === portalWorkspaceKey);
}
