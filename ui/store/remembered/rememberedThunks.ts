import type { AppThunk } from "../rootReducer";
import { setPlaneDatas } from "../settingsSlice";
import { updateParams } from "../updateParams";
import type { WindowId, WindowRecord } from "../types";
import { selectActiveWorkspace, windowsSized } from "../windows3dSlice";
import { setWindowsUnlessFullScreen } from "../windowsThunks";
import { sizesWhenShown, type PixelSize } from "../windowSizes";
import { appendMissing, applyRemembered, dropRemembered, findRemembered, saveRemembered } from "./rememberedList";
import { rememberedRecord, type OpenedWindow } from "./rememberedRecord";

/** Keeps the window's remembered entry in step with its record (stored within the write delay, not at once). */
export function saveWindow(record: WindowRecord): AppThunk {
  return (dispatch, getState) => {
    const saved = saveRemembered(getState().settings.params.planeDatas, record);
    dispatch(setPlaneDatas(saved.planeDatas));
    if (saved.appended) console.log("new saved window");
  };
}

/** Saves a remembered window as it stands in the store now, in whichever workspace; a closed one stays forgotten. */
export function saveCurrentWindow(id: WindowId): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    if (!findRemembered(state.settings.params.planeDatas, { id })) return;
    const current = state.windows3d.workspaces.flatMap((workspace) => workspace.windows).find((w) => w.id === id);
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
  };
}

/** Forgets a closed window and stores the result at once. */
export function dropSavedWindow(id: WindowId): AppThunk {
  return (dispatch, getState) => {
    dispatch(updateParams({ planeDatas: dropRemembered(getState().settings.params.planeDatas, id) }));
    console.log("remove saved window");
  };
}

/**
 * Windows of the active workspace that have just been given planes: each is remembered if it is not
 * yet, takes its remembered place and size, and is drawn at the size it comes back with.
 */
export function windowsShown(ids: readonly WindowId[], viewport: PixelSize): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    const planeDatas = state.settings.params.planeDatas;
    const windows = selectActiveWorkspace(state).windows;
    dispatch(windowsSized(sizesWhenShown(windows, (w) => findRemembered(planeDatas, w), viewport, state.windows3d.unitScale, ids)));
    const remembered = appendMissing(planeDatas, windows.filter((w) => ids.includes(w.id)));
    if (remembered !== planeDatas) dispatch(setPlaneDatas(remembered));
    const applied = applyRemembered(windows, planeDatas, ids);
    if (applied !== windows) dispatch(setWindowsUnlessFullScreen(applied));
  };
}
