import type { Vec3, WindowId, WindowRecord } from "./types";
import type { AppThunk } from "./rootReducer";
import { selectActiveWorkspace, setWindows, windowClosed } from "./windows3dSlice";

/** How window planes, layout effects and the windows root write window lists: never while a window is full screen. */
export function setWindowsUnlessFullScreen(windows: WindowRecord[]): AppThunk {
  return (dispatch, getState) => {
    if (!getState().navigation.isFullScreenWindow) dispatch(setWindows(windows));
  };
}

/** Moves the active workspace's window with this id to `position`, in the list as the store holds it now. */
export function moveWindow(id: WindowId, position: Vec3): AppThunk {
  return (dispatch, getState) => {
    const windows = selectActiveWorkspace(getState()).windows;
    dispatch(setWindowsUnlessFullScreen(windows.map((w) => (w.id === id ? { ...w, position } : w))));
  };
}

/** Removes the active workspace's window and renumbers that workspace. The console line is written whether or not a window matched. */
export function removeAppWindow(record: Pick<WindowRecord, "id" | "workspaceKey">): AppThunk {
  return (dispatch) => {
    dispatch(windowClosed(record.id));
    console.log("remove workspace", record.workspaceKey);
  };
}
