import { createAction } from "@reduxjs/toolkit";

// A trip through a portal is one action, answered by every slice it concerns: the windows' slice
// moves to the workspace and keeps the trail back, the camera's glide stops, the settings keep the
// portal's place.

export interface PortalEntry {
  /** Index of the workspace the portal leads to. */
  workspace: number;
  /** The portal's `workspaceKey`. */
  portalKey: number;
  /** The portal's place in its workspace's list, which the settings keep as `lastPortalKey`. */
  portalIndex: number;
}

export const portalEntered = createAction<PortalEntry>("portal/entered");
/** Back out through the portal last entered. */
export const portalLeft = createAction("portal/left");

/** Window logic stays paused this long after an entry, while the new workspace's planes settle. */
export const ENTRY_PAUSE_MS = 300;
/** ... and this long after a return. */
export const RETURN_PAUSE_MS = 1000;
