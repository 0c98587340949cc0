import type { Middleware } from "@reduxjs/toolkit";
import type { SettingsParams } from "./settingsParams";
import { parseStoredSettings, restoreSettingsParams } from "./settingsRestore";
import { setParams } from "./settingsSlice";
import {
  DAMAGED_SETTINGS_KEY,
  PREVIOUS_SETTINGS_KEY,
  SETTINGS_STORAGE_KEY,
  SettingsWriter,
  type SettingsStorage,
} from "./settingsWrite";

export { DAMAGED_SETTINGS_KEY, PREVIOUS_SETTINGS_KEY, SETTINGS_STORAGE_KEY, type SettingsStorage };

/** What a start found: the record stored, the last good copy in its place, or nothing usable. */
export type SettingsSource = "stored" | "previous" | "defaults";

export interface LoadedSettings {
  params: SettingsParams;
  source: SettingsSource;
  /** The readable stored text the settings came from; null when none was. */
  text: string | null;
}

export const RESTORED_FROM_PREVIOUS_NOTICE = "Your stored layout was damaged, so it was restored from the last good copy.";
export const DAMAGED_SETTINGS_NOTICE =
  "Your stored layout was damaged and no good copy was left, so the app started with the default layout. The damaged copy is kept.";

const defaults = (): LoadedSettings => ({ params: restoreSettingsParams({}), source: "stored", text: null });

/**
 * The settings a start begins with. A record that cannot be read (not JSON, truncated, empty, not
 * an object) gives way to the last good copy; when that cannot be read either, to the defaults. The
 * damaged text is kept under DAMAGED_SETTINGS_KEY either way, before anything can overwrite it.
 * The interface must start, so unreadable storage means defaults.
 */
export function loadSettings(storage: SettingsStorage): LoadedSettings {
  let text: string | null;
  try {
    text = storage.getItem(SETTINGS_STORAGE_KEY);
  } catch (error) {
    console.warn("settings: could not read the stored settings; starting with the defaults", error);
    return defaults();
  }
  const parsed = parseStoredSettings(text);
  if (parsed.ok) return { params: restoreSettingsParams(parsed.record), source: "stored", text };
  try {
    storage.setItem(DAMAGED_SETTINGS_KEY, text ?? "");
  } catch (error) {
    console.error("settings: could not keep the damaged settings for inspection", error);
  }
  let previous: string | null = null;
  try {
    previous = storage.getItem(PREVIOUS_SETTINGS_KEY);
  } catch {
    // Read like an absent copy: the defaults follow.
  }
  const copy = previous === null ? null : parseStoredSettings(previous);
  if (copy?.ok) {
    console.warn("settings: the stored text is not a JSON object; restored the last good copy");
    return { params: restoreSettingsParams(copy.record), source: "previous", text: previous };
  }
  console.warn(parsed.warning);
  return { params: restoreSettingsParams({}), source: "defaults", text: null };
}

/** A change of the stored settings reaches storage this long after it at most; a burst of changes is one write. */
export const SETTINGS_WRITE_DELAY_MS = 250;

type SettingsHolder = { settings: { params: SettingsParams } };

/**
 * Keeps storage in step with the settings record. A setParams writes it at once, as it always has;
 * any other change of the record (remembered windows, camera positions) is written within
 * SETTINGS_WRITE_DELAY_MS, one write for all the changes of that time. `flush` writes what is still
 * waiting, for a page that is going away. No timer runs while nothing changes.
 */
export function settingsPersistence(storage: SettingsStorage, loaded: LoadedSettings) {
  const writer = new SettingsWriter(storage, loaded.text);
  let timer: ReturnType<typeof setTimeout> | null = null;
  let current: (() => SettingsParams) | null = null;
  const cancel = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  const flush = () => {
    if (timer === null || !current) return;
    cancel();
    writer.write(current());
  };
  const middleware: Middleware<object, SettingsHolder> = (api) => {
    current = () => api.getState().settings.params;
    return (next) => (action) => {
      const before = api.getState().settings.params;
      const result = next(action);
      const after = api.getState().settings.params;
      if (setParams.match(action)) {
        cancel();
        writer.write(after);
      } else if (after !== before && timer === null) {
        timer = setTimeout(flush, SETTINGS_WRITE_DELAY_MS);
      }
      return result;
    };
  };
  /** Stores the record now, whether or not it changed: a start that recovered leaves no damaged record behind. */
  const writeNow = () => {
    cancel();
    if (current) writer.write(current());
  };
  return { middleware, flush, writeNow };
}
