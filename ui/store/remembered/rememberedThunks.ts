import type { AppThunk } from "../rootReducer";
import { setPlaneDatas, updateParams } from "../settingsSlice";
import type { WindowRecord } from "../types";
import { selectActiveWorkspace, setLastOpenAppKey } from "../windows3dSlice";
import { setWindowsUnlessFullScreen } from "../windowsThunks";
import { sameWindow } from "./identity";
import { appendMissing, applyRemembered, dropRemembered, saveRemembered } from "./rememberedList";
import { rememberedRecord, type OpenedWindow } from "./rememberedRecord";

/** Keeps the window's remembered entry in step with its record (stored within the write delay, not at once). */
export function saveWindow(record: WindowRecord): AppThunk {
  return (dispatch, getState) => {
    const saved = saveRemembered(getState().settings.params.planeDatas, record);
    dispatch(setPlaneDatas(saved.planeDatas));
    if (saved.appended) console.log("new saved window");
  };
}

/**
 * Saves the window as it stands in the store now, found by its identity in any workspace: the
 * plane that asked may be gone and its keys renumbered. A window closed meanwhile stays forgotten.
 */
export function saveCurrentWindow(record: WindowRecord): AppThunk {
  return (dispatch, getState) => {
    const current = getState()
      .windows3d.workspaces.flatMap((workspace) => workspace.windows)
      .find((w) => sameWindow(w, record));
    if (current) dispatch(saveWindow(current));
  };
}

/** Remembers a window opened from the launcher and stores the list at once. */
export function rememberOpenedWindow(opened: OpenedWindow): AppThunk {
  return (dispatch, getState) => {
    const record = rememberedRecord(opened);
    const planeDatas = getState().settings.params.planeDatas;
    // A stored list of the wrong kind cannot be extended; the new record starts a fresh one.
    dispatch(updateParams({ planeDatas: [...(Array.isArray(planeDatas) ? planeDatas : []), record] }));
    console.log("new saved window", record.workspaceKey);
    dispatch(setLastOpenAppKey(record.workspaceKey));
  };
}

/** Forgets a closed window everywhere and stores the result at once. */
export function dropSavedWindows(workspaceKey: number): AppThunk {
  return (dispatch, getState) => {
    dispatch(updateParams({ planeDatas: dropRemembered(getState().settings.params.planeDatas, workspaceKey) }));
    console.log("remove saved window");
  };
}

/** Remembers every window of the active workspace that is not remembered yet. */
export function appendMissingSavedWindows(): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    const planeDatas = state.settings.params.planeDatas;
    const next = appendMissing(planeDatas, selectActiveWorkspace(state).windows);
    if (next !== planeDatas) dispatch(setPlaneDatas(next));
  };
}

/** Moves and resizes the active workspace's remembered windows to their saved places. */
export function applySavedWindows(): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    const windows = selectActiveWorkspace(state).windows;
    const next = applyRemembered(windows, state.settings.params.planeDatas);
    if (next !== windows) dispatch(setWindowsUnlessFullScreen(next));
  };
}
