import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import { portalEntered, portalLeft } from "./portalTravel";
import { snapshotRestored } from "./workspaceSnapshot";
import type { WindowId, WindowRecord, Workspace } from "./types";
import { initialWorkspaces } from "./initialWorkspaces";
import { UNIT_SCALE } from "./units";
import { appendWindow, newPageWindow, newPortalWindow, newPortalWorkspace, type NewOnlyOfficePayload, type NewPortalPayload, type NewSitePayload } from "./windowAdditions";
import { sizeAfterResize, type PixelSize } from "./windowSizes";

/** One step through a portal, kept so that the way back leads out through the same portal. */
export interface TrailStep {
  /** The workspace the portal stands in. */
  workspace: number;
  /** The portal's `workspaceKey`. */
  portalKey: number;
}

/** The last change of workspace: the one value the camera answers when it places itself. */
export interface Travel {
  way: "in" | "out";
  /** The workspace left. */
  from: number;
  /** The `workspaceKey` of the portal gone through (in either direction). */
  portalKey: number;
}

export interface Windows3dState {
  /** Only grows; resetWindows is the one way back to the initial two. */
  workspaces: Workspace[];
  isDevModeActive: boolean;
  /** Index of the workspace on display. */
  activeWS: number;
  /** The portals entered to reach the workspace on display, outermost first. */
  trail: TrailStep[];
  /** Null until the first trip through a portal. */
  travel: Travel | null;
  navBlocked: boolean;
  windowActivated: boolean;
  /** CSS pixels of window content per scene unit. */
  unitScale: number;
  /** A resize is under way. */
  windowResize: boolean;
  /** A switch of workspace through a portal is under way; per-frame window logic pauses until `portalSettled`. */
  portalActivated: boolean;
  windowsInDefaultStatus: boolean;
  raycastWindowWorkspaceKey: number;
  /**
   * The content size, in CSS pixels, at which each window with a plane is drawn: its one owner. A
   * window is laid out like a page at first, so this is not its record's `args`, which follow only
   * once a resize has ended.
   */
  sizes: Record<WindowId, PixelSize>;
}

export const initialWindows3dState: Windows3dState = {
  workspaces: [...initialWorkspaces],
  isDevModeActive: false,
  activeWS: 0,
  trail: [],
  travel: null,
  navBlocked: false,
  windowActivated: false,
  unitScale: UNIT_SCALE,
  windowResize: false,
  portalActivated: false,
  windowsInDefaultStatus: false,
  raycastWindowWorkspaceKey: 0,
  sizes: {},
};

function activeWorkspace(state: Windows3dState): Workspace {
  return state.workspaces[state.activeWS];
}

/** The workspace on display. */
export function selectActiveWorkspace(state: { windows3d: Windows3dState }): Workspace {
  return activeWorkspace(state.windows3d);
}

/** The `workspaceKey` of the portal last entered, 0 at the outermost workspace. */
export function selectActivePortalKey(state: { windows3d: Windows3dState }): number {
  return state.windows3d.trail.at(-1)?.portalKey ?? 0;
}

/** The active workspace's window with this identity, wherever it stands in its list. */
export function selectWindowById(state: { windows3d: Windows3dState }, id: WindowId): WindowRecord | undefined {
  return activeWorkspace(state.windows3d).windows.find((w) => w.id === id);
}

export interface ResizePayload {
  id: WindowId;
  size: PixelSize;
  /** The pointer or key let go: the size becomes the window's recorded size too. */
  ended: boolean;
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
    setWindowBorderColor(state, action: PayloadAction<{ id: WindowId; color: string }>) {
      const window = activeWorkspace(state).windows.find((w) => w.id === action.payload.id);
      if (window) window.borderColor = action.payload.color;
    },
    /** Names one portal, in whichever workspace; the others keep theirs. */
    portalRenamed(state, action: PayloadAction<{ id: WindowId; title: string }>) {
      const portal = state.workspaces.flatMap((workspace) => workspace.windows).find((w) => w.id === action.payload.id);
      if (portal?.type !== "portal") return;
      portal.title = action.payload.title;
      portal.renamed = true;
    },
    /** A window was made active by a click, a drag or the focus; null lets go of it. */
    windowActivated(state, action: PayloadAction<WindowId | null>) {
      activeWorkspace(state).activeWindowId = action.payload;
      state.windowActivated = true;
    },
    /** A release in an embedded page makes the list's first window the active one. */
    firstWindowActivated(state) {
      const workspace = activeWorkspace(state);
      workspace.activeWindowId = workspace.windows[0]?.id ?? null;
      state.windowActivated = true;
    },
    setNavBlocked(state, action: PayloadAction<boolean>) {
      state.navBlocked = action.payload;
    },
    changeDevModeStatus(state, action: PayloadAction<boolean>) {
      state.isDevModeActive = action.payload;
    },
    resetWindowsActive(state) {
      for (const workspace of state.workspaces) workspace.activeWindowId = null;
      state.navBlocked = false;
      state.windowActivated = false;
    },
    setWindowResize(state, action: PayloadAction<boolean>) {
      state.windowResize = action.payload;
    },
    /** The workspace entered or left has settled: per-frame window logic runs again. */
    portalSettled(state) {
      state.portalActivated = false;
    },
    setRaycastWorkspaceKey(state, action: PayloadAction<number>) {
      state.raycastWindowWorkspaceKey = action.payload;
    },
    setWindowsPositionStatus(state, action: PayloadAction<boolean>) {
      state.windowsInDefaultStatus = action.payload;
    },
    /** Sizes at which windows are drawn, set together (a workspace shown, an undo). */
    windowsSized(state, action: PayloadAction<Record<WindowId, PixelSize>>) {
      Object.assign(state.sizes, action.payload);
    },
    /**
     * The one way a resize changes a window: the size drawn follows every step, and once the resize
     * ends (outside a portal switch, for a shown window) the record's `args` take it too.
     */
    windowResized(state, action: PayloadAction<ResizePayload>) {
      const { id, size, ended } = action.payload;
      state.sizes[id] = size;
      const window = activeWorkspace(state).windows.find((w) => w.id === id);
      if (!ended || !window || state.portalActivated || !window.show) return;
      const args = sizeAfterResize(size, state.unitScale);
      if (window.args[0] !== args[0] || window.args[1] !== args[1]) window.args = args;
    },
    /** Removal always stays on the active workspace: it never switches workspaces or touches the trail. */
    windowClosed(state, action: PayloadAction<WindowId>) {
      const workspace = activeWorkspace(state);
      const index = workspace.windows.findIndex((w) => w.id === action.payload);
      if (index === -1) return;
      workspace.windows.splice(index, 1);
      workspace.windows.forEach((w, i) => {
        if (w.key !== i) w.key = i;
      });
    },
    addNewSite(state, action: PayloadAction<NewSitePayload>) {
      const payload = action.payload;
      appendWindow(state.workspaces[payload.workspaceIndex], (key) => newPageWindow(key, payload.title, payload));
    },
    addNewOnlyOffice(state, action: PayloadAction<NewOnlyOfficePayload>) {
      const payload = action.payload;
      appendWindow(state.workspaces[payload.workspaceIndex], (key) => {
        const window = newPageWindow(key, "Only Office", payload);
        if (payload.fileType !== undefined) window.fileType = payload.fileType;
        if (payload.fileName !== undefined) window.fileName = payload.fileName;
        return window;
      });
    },
    addNewPortal(state, action: PayloadAction<NewPortalPayload>) {
      const payload = action.payload;
      appendWindow(state.workspaces[payload.workspaceIndex], (key) => newPortalWindow(key, payload));
      state.workspaces.push(newPortalWorkspace(state.workspaces.length, payload.newKey));
    },
    resetWindows() {
      return initialWindows3dState;
    },
  },
  extraReducers: (builder) =>
    builder
      .addCase(portalEntered, (state, action) => {
        const { workspace, portalKey } = action.payload;
        state.trail.push({ workspace: state.activeWS, portalKey });
        state.travel = { way: "in", from: state.activeWS, portalKey };
        state.activeWS = workspace;
        state.portalActivated = true;
      })
      .addCase(portalLeft, (state) => {
        const step = state.trail.pop();
        state.portalActivated = true;
        if (!step) return;
        state.travel = { way: "out", from: state.activeWS, portalKey: step.portalKey };
        state.activeWS = step.workspace;
      })
      .addCase(snapshotRestored, (state, action) => {
        Object.assign(state, action.payload.windows3d);
      }),
});

export const {
  setWindows,
  setWindowsWsKey,
  setWindowBorderColor,
  portalRenamed,
  windowActivated,
  firstWindowActivated,
  setNavBlocked,
  changeDevModeStatus,
  resetWindowsActive,
  setWindowResize,
  portalSettled,
  setRaycastWorkspaceKey,
  setWindowsPositionStatus,
  windowsSized,
  windowResized,
  windowClosed,
  addNewSite,
  addNewOnlyOffice,
  addNewPortal,
  resetWindows,
} = windows3dSlice.actions;
export const windows3dReducer = windows3dSlice.reducer;
