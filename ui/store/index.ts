import { configureStore } from "@reduxjs/toolkit";
import { rootReducer } from "./rootReducer";
import { settingsStateWith } from "./settingsSlice";
import { loadSettingsParams, settingsWriteThrough, type SettingsStorage } from "./settingsStorage";

/**
 * The interface's one store. The settings are restored from `storage` before the store exists and
 * written back to it on every setParams; every other slice starts from its initial state.
 */
export function createAppStore(storage: SettingsStorage) {
  return configureStore({
    reducer: rootReducer,
    preloadedState: { settings: settingsStateWith(loadSettingsParams(storage)) },
    middleware: (getDefault) => getDefault().concat(settingsWriteThrough(storage)),
  });
}

export type AppStore = ReturnType<typeof createAppStore>;
export type AppDispatch = AppStore["dispatch"];
export type { RootState, AppThunk } from "./rootReducer";
export type { SettingsStorage } from "./settingsStorage";
export { SETTINGS_STORAGE_KEY } from "./settingsStorage";
export { memoryStorage } from "./memoryStorage";

export * from "./types";
export * from "./mainSlice";
export * from "./timelineSlice";
export * from "./navigationSlice";
export * from "./windows3dSlice";
export * from "./isMainSlice";
export * from "./settingsSlice";
export * from "./settingsParams";
export * from "./appsThunks";
export * from "./windowsThunks";
export * from "./remembered";
export type { NewSitePayload, NewOnlyOfficePayload, NewPortalPayload } from "./windowAdditions";
export { initialApps } from "./catalog";
export { initialWorkspaces, DEFAULT_WINDOW_ARGS, DEFAULT_BORDER_COLOR } from "./initialWorkspaces";
