import type { Middleware } from "@reduxjs/toolkit";
import type { SettingsParams } from "./settingsParams";
import { parseStoredSettings, restoreSettingsParams } from "./settingsRestore";
import { setParams } from "./settingsSlice";
import { SETTINGS_STORAGE_KEY, SettingsWriter, type SettingsStorage } from "./settingsWrite";

export { SETTINGS_STORAGE_KEY, type SettingsStorage };

/** The settings a start begins with. The interface must start, so unreadable storage means defaults. */
export function loadSettingsParams(storage: SettingsStorage): SettingsParams {
  let text: string | null;
  try {
    text = storage.getItem(SETTINGS_STORAGE_KEY);
  } catch (error) {
    console.warn("settings: could not read the stored settings; starting with the defaults", error);
    return restoreSettingsParams({});
  }
  const parsed = parseStoredSettings(text);
  if (!parsed.ok) {
    console.warn(parsed.warning);
    return restoreSettingsParams({});
  }
  return restoreSettingsParams(parsed.record);
}

/**
 * Writes the whole record through on every setParams, synchronously, before the dispatch returns.
 * A failed write (quota, storage disabled) keeps the new record in the store and is only logged.
 */
export function settingsWriteThrough(storage: SettingsStorage): Middleware<object, { settings: { params: SettingsParams } }> {
  const writer = new SettingsWriter(storage);
  return (api) => (next) => (action) => {
    const result = next(action);
    if (setParams.match(action)) writer.write(api.getState().settings.params);
    return result;
  };
}
