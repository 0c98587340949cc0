// The two ways between workspaces: entering a portal, and backing out through the one entered.
import type { AppThunk, WindowRecord } from "../../store";
import { portalEntered, portalLeft } from "../../store";

/**
 * Goes into the workspace the portal leads to. Returns whether it did: a portal whose workspace no
 * longer exists leads nowhere and changes nothing.
 */
export function enterPortal(portal: WindowRecord): AppThunk<boolean> {
  return (dispatch, getState) => {
    const workspace = getState().windows3d.workspaces.findIndex((ws) => ws.workspaceKey === portal.leadsTo);
    if (workspace < 0) return false;
    dispatch(portalEntered({ workspace, portalKey: portal.workspaceKey, portalIndex: portal.key }));
    return true;
  };
}

/** Returns to the workspace the current one was entered from; the camera then stands before the portal. */
export function returnThroughPortal(): AppThunk {
  return (dispatch) => {
    console.log("Switched workspace context (Exit).");
    dispatch(portalLeft());
  };
}
