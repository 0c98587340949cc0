import type { AppEntry, WindowRecord } from "./types";
import type { AppThunk } from "./rootReducer";
import { setAppsList } from "./mainSlice";
import { selectActiveWorkspace, setWindows } from "./windows3dSlice";

export interface ToggleAppPayload {
  appId: number;
  newActiveStatus: boolean;
}

/** Each entry's `active` taken from the first window named after its key; `override` decides for one entry. */
function catalogFromWindows(
  apps: readonly AppEntry[],
  windows: readonly WindowRecord[],
  override?: ToggleAppPayload,
): AppEntry[] {
  return apps.map((entry) => {
    const active =
      override && entry.id === override.appId
        ? override.newActiveStatus
        : (windows.find((w) => w.name === entry.key)?.show ?? entry.active);
    return active === entry.active ? entry : { ...entry, active };
  });
}

/**
 * The catalog after a toggle, and the active workspace's windows with the income statement and
 * Dev Settings windows shown as the first catalog entries keyed for them say.
 */
function toggledAppState(
  apps: readonly AppEntry[],
  windows: readonly WindowRecord[],
  toggle: ToggleAppPayload,
): { apps: AppEntry[]; windows: WindowRecord[] } {
  const nextApps = catalogFromWindows(apps, windows, toggle);
  const shown = (key: string) => nextApps.find((entry) => entry.key === key)?.active ?? false;
  const showByName: Record<string, boolean> = { is_app: shown("is_app"), settings: shown("settings") };
  const nextWindows = windows.map((w) =>
    w.name in showByName && w.show !== showByName[w.name] ? { ...w, show: showByName[w.name] } : w,
  );
  return { apps: nextApps, windows: nextWindows };
}

/** Shows or hides a catalog entry's window in the active workspace. */
export function toggleAppActive(toggle: ToggleAppPayload): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    const next = toggledAppState(state.main.apps, selectActiveWorkspace(state).windows, toggle);
    dispatch(setAppsList(next.apps));
    // Directly, not through the full-screen guard, so a toggle takes effect even while a window is full screen.
    dispatch(setWindows(next.windows));
  };
}

/** Copies the shown state of the active workspace's windows into the catalog. */
export function syncAppsActive(): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    dispatch(setAppsList(catalogFromWindows(state.main.apps, selectActiveWorkspace(state).windows)));
  };
}
