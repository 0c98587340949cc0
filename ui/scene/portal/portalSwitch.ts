// The two ways between workspaces: entering a portal, and backing out through the one entered.
import type { AppThunk, WindowRecord } from "../../store";
import {
  goBackPortalKey,
  goBackWS,
  setActiveLastPortalKey,
  setActiveWS,
  setCameraAnimationEnabled,
  setPortalActivated,
  updateParams,
} from "../../store";

/** Window logic stays paused this long after an entry, while the new workspace's planes settle. */
export const ENTRY_PAUSE_MS = 300;
/** ... and this long after a return. */
export const RETURN_PAUSE_MS = 1000;

/**
 * Switches to the workspace the portal leads to. Returns whether it did: a portal whose
 * workspace no longer exists leads nowhere and changes nothing (pausing the window logic for
 * it would never end).
 */
export function enterPortal(portal: WindowRecord): AppThunk<boolean> {
  return (dispatch, getState) => {
    const target = getState().windows3d.workspaces.findIndex((ws) => ws.workspaceKey === portal.workspaceKey);
    if (target < 0) return false;
    dispatch(setPortalActivated(true));
    dispatch(setCameraAnimationEnabled(false));
    dispatch(setActiveLastPortalKey(portal.workspaceKey));
    dispatch(setActiveWS(target));
    setTimeout(() => dispatch(setPortalActivated(false)), ENTRY_PAUSE_MS);
    dispatch(updateParams({ lastPortalKey: portal.key }));
    return true;
  };
}

/** Returns to the workspace the current one was entered from; the camera then stands before the portal. */
export function returnThroughPortal(): AppThunk {
  return (dispatch) => {
    console.log("Switched workspace context (Exit).");
    dispatch(setPortalActivated(true));
    dispatch(goBackPortalKey());
    dispatch(goBackWS());
    setTimeout(() => dispatch(setPortalActivated(false)), RETURN_PAUSE_MS);
  };
}
