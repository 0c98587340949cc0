import { createAction } from "@reduxjs/toolkit";
import type { MainState } from "./mainSlice";
import type { TimelineState } from "./timelineSlice";
import type { Vec3, WindowRecord } from "./types";
import type { Windows3dState } from "./windows3dSlice";

// What the user built up in a session and Home puts back to the start: every workspace with its
// windows, the catalog's shown states, the theme, the timeline, the remembered windows and the saved
// camera positions. Putting one back is one action, answered by every slice it concerns.
//
// Which trip through a portal came last (`travel`) is left out: the camera places itself when it
// changes, which would move the camera and overwrite a saved position.

export interface WorkspaceSnapshot {
  windows3d: Pick<Windows3dState, "workspaces" | "activeWS" | "trail" | "isDevModeActive" | "windowsInDefaultStatus" | "sizes">;
  main: Pick<MainState, "apps" | "selectedApp" | "theme" | "customThemeBG">;
  timeline: TimelineState;
  planeDatas: WindowRecord[];
  cameraSavedPositions: Vec3[];
}

interface SnapshotSource {
  windows3d: Windows3dState;
  main: MainState;
  timeline: TimelineState;
  settings: { params: { planeDatas: WindowRecord[]; cameraSavedPositions: Vec3[] } };
}

/** The state as it stands; the store's values are never changed in place, so nothing is copied. */
export function snapshotOf(state: SnapshotSource): WorkspaceSnapshot {
  const { workspaces, activeWS, trail, isDevModeActive, windowsInDefaultStatus, sizes } = state.windows3d;
  const { apps, selectedApp, theme, customThemeBG } = state.main;
  const { planeDatas, cameraSavedPositions } = state.settings.params;
  return {
    windows3d: { workspaces, activeWS, trail, isDevModeActive, windowsInDefaultStatus, sizes },
    main: { apps, selectedApp, theme, customThemeBG },
    timeline: state.timeline,
    planeDatas,
    cameraSavedPositions,
  };
}

export const snapshotRestored = createAction<WorkspaceSnapshot>("workspace/snapshotRestored");
