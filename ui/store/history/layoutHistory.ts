import { createAction, createSlice, type Middleware, type PayloadAction } from "@reduxjs/toolkit";
import type { AppThunk, RootState } from "../rootReducer";
import { identityText } from "../remembered/identity";
import { setPlaneDatas } from "../settingsSlice";
import { NONE_KEY } from "../types";
import { removalAnswered, setWindowsWsKey } from "../windows3dSlice";
import { closedBetween, LayoutHistory, rememberedAfter, resizedBetween, type Layout } from "./layoutSteps";

/** A gesture that changes windows begins: everything until its end is one step. */
export const layoutStepBegun = createAction("layoutHistory/stepBegun");
export const layoutStepEnded = createAction("layoutHistory/stepEnded");
export const layoutUndone = createAction("layoutHistory/undone");
export const layoutRedone = createAction("layoutHistory/redone");
export const closedWindowReopened = createAction("layoutHistory/closedWindowReopened");

/** One change of windows made a step of its own. */
export function asLayoutStep<Result>(change: AppThunk<Result>): AppThunk<Result> {
  return (dispatch) => {
    dispatch(layoutStepBegun());
    const result = dispatch(change);
    dispatch(layoutStepEnded());
    return result;
  };
}

export interface LayoutHistoryState {
  /**
   * The windows (by identityText) whose size the last undo, redo or reopening changed: a plane keeps
   * its size itself and takes it from the record only when told.
   */
  sizesRestored: { windows: string[] };
}

const layoutHistorySlice = createSlice({
  name: "layoutHistory",
  initialState: { sizesRestored: { windows: [] } } as LayoutHistoryState,
  reducers: {
    sizesRestored(state, action: PayloadAction<string[]>) {
      state.sizesRestored = { windows: action.payload };
    },
  },
});

export const { sizesRestored } = layoutHistorySlice.actions;
export const layoutHistoryReducer = layoutHistorySlice.reducer;

const layoutOf = (state: RootState): Layout => state.windows3d.workspaces.map((w) => w.windows);

/** Puts the windows as `target` has them through the store actions the gestures use, and remembers them so. */
function restoreLayout(target: Layout): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    const current = layoutOf(state);
    target.forEach((windows, wsKey) => {
      if (current[wsKey] && current[wsKey] !== windows) dispatch(setWindowsWsKey({ wsKey, windows: [...windows] }));
    });
    const planeDatas = state.settings.params.planeDatas;
    const remembered = rememberedAfter(planeDatas, current, target);
    if (remembered !== planeDatas) dispatch(setPlaneDatas(remembered));
    // A window back from a close may be closed again: its removal must be answered again then.
    const lastRemoved = state.windows3d.lastRemoveWorkspaceKey;
    if (lastRemoved !== NONE_KEY && closedBetween(target, current).some(({ record }) => record.workspaceKey === lastRemoved)) {
      dispatch(removalAnswered());
    }
    const resized = resizedBetween(current, target);
    if (resized.length > 0) dispatch(sizesRestored(resized.map((w) => identityText(w)!)));
  };
}

/** Keeps the steps of the layout and answers undo, redo and the reopening of a closed window. */
export function layoutHistory(): Middleware<object, RootState> {
  const history = new LayoutHistory();
  return (api) => (next) => (action) => {
    const now = () => layoutOf(api.getState());
    let target: Layout | null = null;
    if (layoutStepBegun.match(action)) history.begin(now());
    else if (layoutStepEnded.match(action)) history.end();
    else if (layoutUndone.match(action)) target = history.undo(now());
    else if (layoutRedone.match(action)) target = history.redo(now());
    else if (closedWindowReopened.match(action)) target = history.reopen(now());
    const result = next(action);
    if (target) (api.dispatch as (thunk: AppThunk) => void)(restoreLayout(target));
    return result;
  };
}
