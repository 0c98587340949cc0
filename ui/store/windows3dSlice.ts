import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import type { WindowRecord, Workspace } from "./types";
import { NONE_KEY } from "./types";
import { initialWorkspaces } from "./initialWorkspaces";
import {
  newPageWindow,
  newPortalWindow,
  newPortalWorkspace,
  nextWindowKey,
  type NewOnlyOfficePayload,
  type NewPortalPayload,
  type NewSitePayload,
} from "./windowAdditions";

export interface Windows3dState {
  /** Only grows; resetWindows is the one way back to the initial two. */
  workspaces: Workspace[];
  isDevModeActive: boolean;
  /** Index of the workspace on display. */
  activeWS: number;
  prevWS: number;
  wsStack: number[];
  /** `workspaceKey` of the portal last entered. */
  activePortalKey: number;
  previousPortalKey: number;
  lastPortalKeyStacks: number[];
  isGoBackActive: boolean;
  navBlocked: boolean;
  windowActivated: boolean;
  /** CSS pixels of window content per scene unit. */
  unitScale: number;
  windowResize: boolean;
  replaceWs: boolean;
  /** A switch of workspace through a portal is under way; per-frame window logic pauses. */
  portalActivated: boolean;
  windowsInDefaultStatus: boolean;
  /** Flips at every window addition so that subscribers redraw. */
  isNewlyOpenApp: boolean;
  raycastWindowWorkspaceKey: number;
  lastRemoveWorkspaceKey: number;
  lastOpenAppKey: number;
}

export const initialWindows3dState: Windows3dState = {
  workspaces: [...initialWorkspaces],
  isDevModeActive: false,
  activeWS: 0,
  prevWS: 0,
  wsStack: [],
  activePortalKey: 0,
  previousPortalKey: 0,
  lastPortalKeyStacks: [],
  isGoBackActive: false,
  navBlocked: false,
  windowActivated: false,
  unitScale: 483,
  windowResize: false,
  replaceWs: false,
  portalActivated: false,
  windowsInDefaultStatus: false,
  isNewlyOpenApp: false,
  raycastWindowWorkspaceKey: 0,
  lastRemoveWorkspaceKey: NONE_KEY,
  lastOpenAppKey: 0,
};

function activeWorkspace(state: Windows3dState): Workspace {
  return state.workspaces[state.activeWS];
}

/** The workspace on display. */
export function selectActiveWorkspace(state: { windows3d: Windows3dState }): Workspace {
  return activeWorkspace(state.windows3d);
}

function appendWindow(state: Windows3dState, workspaceIndex: number, make: (key: number) => WindowRecord): void {
  const workspace = state.workspaces[workspaceIndex];
  workspace.windows.push(make(nextWindowKey(workspace.windows)));
  state.isNewlyOpenApp = !state.isNewlyOpenApp;
}

const windows3dSlice = createSlice({
  name: "windows3d",
  initialState: initialWindows3dState,
  reducers: {
    setWindows(state, action: PayloadAction<WindowRecord[]>) {
      activeWorkspace(state).windows = action.payload;
    },
    setWindowsWsKey(state, action: PayloadAction<{ wsKey: number; windows: WindowRecord[] }>) {
      state.workspaces[action.payload.wsKey].windows = action.payload.windows;
    },
    setWindow(state, action: PayloadAction<{ key: number; windowData: WindowRecord }>) {
      activeWorkspace(state).windows[action.payload.key] = action.payload.windowData;
    },
    setWindowBorderColor(state, action: PayloadAction<{ id: number; color: string }>) {
      activeWorkspace(state).windows[action.payload.id].borderColor = action.payload.color;
    },
    setActivePlaneKey(state, action: PayloadAction<number>) {
      activeWorkspace(state).activeWindowKey = action.payload;
      state.windowActivated = true;
    },
    setLastResizedWindowKey(state, action: PayloadAction<number>) {
      activeWorkspace(state).lastResizedWindowKey = action.payload;
    },
    setNavBlocked(state, action: PayloadAction<boolean>) {
      state.navBlocked = action.payload;
    },
    setActiveWS(state, action: PayloadAction<number>) {
      state.wsStack.push(state.activeWS);
      state.prevWS = state.activeWS;
      state.activeWS = action.payload;
    },
    goBackWS(state) {
      const back = state.wsStack.pop();
      if (back === undefined) return;
      state.prevWS = state.activeWS;
      state.activeWS = back;
    },
    setActiveLastPortalKey(state, action: PayloadAction<number>) {
      state.isGoBackActive = false;
      state.lastPortalKeyStacks.push(state.activePortalKey);
      state.previousPortalKey = state.activePortalKey;
      state.activePortalKey = action.payload;
    },
    goBackPortalKey(state) {
      const back = state.lastPortalKeyStacks.pop();
      if (back === undefined) return;
      state.isGoBackActive = true;
      state.previousPortalKey = state.activePortalKey;
      state.activePortalKey = back;
    },
    changeDevModeStatus(state, action: PayloadAction<boolean>) {
      state.isDevModeActive = action.payload;
    },
    resetWindowsActive(state) {
      for (const workspace of state.workspaces) workspace.activeWindowKey = NONE_KEY;
      state.navBlocked = false;
      state.windowActivated = false;
    },
    setWorkspaceActive(state, action: PayloadAction<number>) {
      for (const workspace of state.workspaces) workspace.activeWindowKey = action.payload;
      state.navBlocked = false;
      state.windowActivated = false;
    },
    setWindowResize(state, action: PayloadAction<boolean>) {
      state.windowResize = action.payload;
    },
    setReplaceWs(state, action: PayloadAction<boolean>) {
      state.replaceWs = action.payload;
    },
    setPortalActivated(state, action: PayloadAction<boolean>) {
      state.portalActivated = action.payload;
    },
    setRaycastWorkspaceKey(state, action: PayloadAction<number>) {
      state.raycastWindowWorkspaceKey = action.payload;
    },
    setWindowsPositionStatus(state, action: PayloadAction<boolean>) {
      state.windowsInDefaultStatus = action.payload;
    },
    setLastOpenAppKey(state, action: PayloadAction<number>) {
      state.lastOpenAppKey = action.payload;
    },
    /** Removal always stays on the active workspace: it never switches workspaces or touches the stacks. */
    windowRemoved(state, action: PayloadAction<number>) {
      const workspace = activeWorkspace(state);
      const index = workspace.windows.findIndex((w) => w.workspaceKey === action.payload);
      if (index === -1) return;
      workspace.windows.splice(index, 1);
      workspace.windows.forEach((w, i) => {
        if (w.key !== i) w.key = i;
      });
      state.lastRemoveWorkspaceKey = action.payload;
    },
    /** A removed window came back: the next removal of its key is news again. */
    removalAnswered(state) {
      state.lastRemoveWorkspaceKey = NONE_KEY;
    },
    addNewSite(state, action: PayloadAction<NewSitePayload>) {
      const payload = action.payload;
      appendWindow(state, payload.workspaceIndex, (key) => newPageWindow(key, payload.title, payload));
    },
    addNewOnlyOffice(state, action: PayloadAction<NewOnlyOfficePayload>) {
      const payload = action.payload;
      appendWindow(state, payload.workspaceIndex, (key) => {
        const window = newPageWindow(key, "Only Office", payload);
        if (payload.fileType !== undefined) window.fileType = payload.fileType;
        return window;
      });
    },
    addNewPortal(state, action: PayloadAction<NewPortalPayload>) {
      const payload = action.payload;
      appendWindow(state, payload.workspaceIndex, (key) => newPortalWindow(key, payload));
      state.workspaces.push(newPortalWorkspace(state.workspaces.length, payload.newKey));
    },
    resetWindows() {
      return initialWindows3dState;
    },
  },
});

export const {
  removalAnswered,
  setWindows,
  setWindowsWsKey,
  setWindow,
  setWindowBorderColor,
  setActivePlaneKey,
  setLastResizedWindowKey,
  setNavBlocked,
  setActiveWS,
  goBackWS,
  setActiveLastPortalKey,
  goBackPortalKey,
  changeDevModeStatus,
  resetWindowsActive,
  setWorkspaceActive,
  setWindowResize,
  setReplaceWs,
  setPortalActivated,
  setRaycastWorkspaceKey,
  setWindowsPositionStatus,
  setLastOpenAppKey,
  windowRemoved,
  addNewSite,
  addNewOnlyOffice,
  addNewPortal,
  resetWindows,
} = windows3dSlice.actions;
export const windows3dReducer = windows3dSlice.reducer;
