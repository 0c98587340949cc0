import { configureStore } from "@reduxjs/toolkit";
import { rootReducer } from "./rootReducer";
import { settingsStateWith } from "./settingsSlice";
import {
  DAMAGED_SETTINGS_NOTICE,
  loadSettings,
  RESTORED_FROM_PREVIOUS_NOTICE,
  settingsPersistence,
  type SettingsStorage,
} from "./settingsStorage";
import { noticeShown } from "../notice/noticesSlice";
import { layoutHistory } from "./history/layoutHistory";
import { workspaceListeners } from "./listeners";
import { statusPanelOpener } from "../provisioning/statusPanelRequest";

/**
 * The interface's one store. The settings are restored from `storage` before the store exists and
 * kept in step with it (see settingsPersistence); every other slice starts from its initial state.
 * `flushSettings` writes a change still waiting, for a page that is going away.
 */
export function createAppStore(storage: SettingsStorage) {
  const loaded = loadSettings(storage);
  const persistence = settingsPersistence(storage, loaded);
  const store = configureStore({
    reducer: rootReducer,
    preloadedState: { settings: settingsStateWith(loaded.params) },
    middleware: (getDefault) => getDefault().concat(layoutHistory(), workspaceListeners(), statusPanelOpener(), persistence.middleware),
  });
  if (loaded.source !== "stored") {
    persistence.writeNow();
    store.dispatch(
      loaded.source === "previous"
        ? noticeShown({ text: RESTORED_FROM_PREVIOUS_NOTICE, tone: "info" })
        : noticeShown({ text: DAMAGED_SETTINGS_NOTICE }),
    );
  }
  return Object.assign(store, { flushSettings: persistence.flush });
}

export type AppStore = ReturnType<typeof createAppStore>;
export type AppDispatch = AppStore["dispatch"];
export type { RootState, AppThunk } from "./rootReducer";
export type { SettingsStorage } from "./settingsStorage";
export { DAMAGED_SETTINGS_KEY, PREVIOUS_SETTINGS_KEY, SETTINGS_STORAGE_KEY } from "./settingsStorage";
export { memoryStorage } from "./memoryStorage";

export * from "./types";
export * from "./mainSlice";
export * from "./timelineSlice";
export * from "./navigationSlice";
export * from "./windows3dSlice";
export * from "./isMainSlice";
export * from "./settingsSlice";
export * from "./updateParams";
export * from "./settingsParams";
export * from "./appsThunks";
export * from "./windowsThunks";
export * from "./portalTravel";
export { snapshotOf, snapshotRestored, type WorkspaceSnapshot } from "./workspaceSnapshot";
export * from "./windowIds";
export * from "./windowSizes";
export { UNIT_SCALE } from "./units";
export * from "./remembered";
export * from "./history";
export type { NewSitePayload, NewOnlyOfficePayload, NewPortalPayload } from "./windowAdditions";
export { initialApps } from "./catalog";
export { initialWorkspaces, DEFAULT_WINDOW_ARGS, DEFAULT_BORDER_COLOR } from "./initialWorkspaces";
