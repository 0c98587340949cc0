import type { AppThunk, WindowRecord } from "../../store";
import { updateParams, setPlaneDatas, setWindowsUnlessFullScreen, selectActiveWorkspace } from "../../store";
import { appendMissing, applyRemembered, dropRemembered, saveRemembered } from "./rememberedWindows";

/** Keeps the window's remembered entry in step with its record (memory only, stored with the next setParams). */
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
      .find((w) => w.workspaceKey === record.workspaceKey && w.workspaceId === record.workspaceId);
    if (current) dispatch(saveWindow(current));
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
