import type { Vec3, WindowRecord } from "./types";
import type { AppThunk } from "./rootReducer";
import { selectActiveWorkspace, setWindows, windowRemoved } from "./windows3dSlice";

/** How window planes, layout effects and the windows root write window lists: never while a window is full screen. */
export function setWindowsUnlessFullScreen(windows: WindowRecord[]): AppThunk {
  return (dispatch, getState) => {
    if (!getState().navigation.isFullScreenWindow) dispatch(setWindows(windows));
  };
}

/** Moves the active workspace's window at index `key` to `position`, in the list as the store holds it now. */
export function moveWindow(key: number, position: Vec3): AppThunk {
  return (dispatch, getState) => {
    const windows = selectActiveWorkspace(getState()).windows;
    dispatch(setWindowsUnlessFullScreen(windows.map((w, i) => (i === key ? { ...w, position } : w))));
  };
}

/**
 * Removes the active workspace's first window with this workspaceKey and renumbers that workspace.
 * The console line is written whether or not a window matched.
 */
export function removeAppWindow(workspaceKey: number): AppThunk {
  return (dispatch) => {
    dispatch(windowRemoved(workspaceKey));
    console.log("remove workspace", workspaceKey);
  };
}
