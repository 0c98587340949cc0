import { createAction, type Middleware } from "@reduxjs/toolkit";
import type { AppThunk, RootState } from "../rootReducer";
import { setPlaneDatas } from "../settingsSlice";
import { setWindowsWsKey, windowsSized } from "../windows3dSlice";
import { pixelSizeOfArgs } from "../windowSizes";
import { snapshotOf, snapshotRestored } from "../workspaceSnapshot";
import { LayoutHistory, rememberedAfter, resizedBetween, type Goal, type Layout, type ResetTaken } from "./layoutSteps";

/** A gesture that changes windows begins: everything until its end is one step. */
export const layoutStepBegun = createAction("layoutHistory/stepBegun");
export const layoutStepEnded = createAction("layoutHistory/stepEnded");
export const layoutUndone = createAction("layoutHistory/undone");
export const layoutRedone = createAction("layoutHistory/redone");
export const closedWindowReopened = createAction("layoutHistory/closedWindowReopened");
/** Home has reset the workspace: one step, however much it changed. */
export const resetTaken = createAction<ResetTaken>("layoutHistory/resetTaken");
/** Puts back what the reset named `serial` found, whatever steps came after it (a notice's button). */
export const resetTakenBack = createAction<{ serial: number }>("layoutHistory/resetTakenBack");

/** One change of windows made a step of its own. */
export function asLayoutStep<Result>(change: AppThunk<Result>): AppThunk<Result> {
  return (dispatch) => {
    dispatch(layoutStepBegun());
    const result = dispatch(change);
    dispatch(layoutStepEnded());
    return result;
  };
}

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
    // A window is drawn at the size its record had in the layout gone back to.
    const resized = resizedBetween(current, target);
    const unitScale = state.windows3d.unitScale;
    if (resized.length > 0) dispatch(windowsSized(Object.fromEntries(resized.map((w) => [w.id, pixelSizeOfArgs(w.args, unitScale)]))));
  };
}

function reach(goal: Goal): AppThunk {
  return (dispatch) => {
    if ("snapshot" in goal) dispatch(snapshotRestored(goal.snapshot));
    else dispatch(restoreLayout(goal.layout));
  };
}

/** Keeps the steps of the layout and answers undo, redo and the reopening of a closed window. */
export function layoutHistory(): Middleware<object, RootState> {
  const history = new LayoutHistory();
  return (api) => (next) => (action) => {
    const now = () => layoutOf(api.getState());
    let target: Goal | null = null;
    if (layoutStepBegun.match(action)) history.begin(now());
    else if (layoutStepEnded.match(action)) history.end();
    else if (layoutUndone.match(action)) target = history.undo(now());
    else if (layoutRedone.match(action)) target = history.redo(now());
    else if (closedWindowReopened.match(action)) {
      const reopened = history.reopen(now());
      if (reopened) target = { layout: reopened };
    } else if (resetTaken.match(action)) history.reset(action.payload);
    else if (resetTakenBack.match(action)) target = history.takeBackReset(action.payload.serial, now(), () => snapshotOf(api.getState()));
    const result = next(action);
    if (target) (api.dispatch as (thunk: AppThunk) => void)(reach(target));
    return result;
  };
}
