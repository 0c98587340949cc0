import { noticeShown } from "../../notice/noticesSlice";
import { resetMain } from "../mainSlice";
import { resetNavigation } from "../navigationSlice";
import type { AppThunk } from "../rootReducer";
import { resetTimeline } from "../timelineSlice";
import { resetWindows } from "../windows3dSlice";
import { snapshotOf, type WorkspaceSnapshot } from "../workspaceSnapshot";
import { resetTaken, resetTakenBack } from "./layoutHistory";

export const WORKSPACE_RESET_NOTICE = "Workspace reset";
/** Long enough to notice what went and reach the button; Control+Z takes the reset back for longer. */
export const WORKSPACE_RESET_NOTICE_MS = 10_000;

let resets = 0;

/**
 * Home: every slice but the stored settings back to the start, as one undo step that puts back
 * `before`, the workspace as it was before Home touched anything (the camera's saving included). A
 * notice offers the same for a while.
 */
export function workspaceReset(before: WorkspaceSnapshot): AppThunk {
  return (dispatch, getState) => {
    dispatch(resetMain());
    dispatch(resetTimeline());
    dispatch(resetWindows());
    dispatch(resetNavigation());
    const serial = ++resets;
    dispatch(resetTaken({ serial, before, after: snapshotOf(getState()) }));
    dispatch(
      noticeShown({
        text: WORKSPACE_RESET_NOTICE,
        tone: "info",
        action: { label: "Undo", action: resetTakenBack({ serial }) },
        lifetimeMs: WORKSPACE_RESET_NOTICE_MS,
      }),
    );
  };
}
