import type { SettingsParams } from "./settingsParams";
import { parseStoredSettings } from "./settingsRestore";
import { isStorageFull, LeftOutWindows } from "./remembered/storageFull";

/** The part of the page's local storage the settings use. */
export interface SettingsStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export const SETTINGS_STORAGE_KEY = "settings";

/**
 * Writes the settings record through to storage, whole, on every call. When storage is full a
 * remembered window may be left out of the stored copy (see LeftOutWindows). A write that fails
 * anyway keeps the previous stored text as it was.
 */
export class SettingsWriter {
  private readonly leftOut = new LeftOutWindows();

  constructor(private readonly storage: SettingsStorage) {}

  write(params: SettingsParams): void {
    const planeDatas: unknown[] = Array.isArray(params.planeDatas) ? params.planeDatas : [];
    this.leftOut.forgetClosed(planeDatas);
    const attempt = () => this.tryWrite(params);
    let failure = attempt();
    if (failure !== undefined && isStorageFull(failure)) {
      failure = this.leftOut.makeRoom(planeDatas, this.storedPlaneDatas(), attempt, failure);
    }
    if (failure !== undefined) {
      console.error("settings: could not write the settings to storage; the stored settings are unchanged", failure);
    }
  }

  private tryWrite(params: SettingsParams): unknown {
    try {
      this.storage.setItem(SETTINGS_STORAGE_KEY, JSON.stringify(this.leftOut.storedCopy(params)));
      return undefined;
    } catch (error) {
      return error ?? new Error("storage refused the write");
    }
  }

  /** The remembered windows of the stored copy; an unreadable copy holds none. */
  private storedPlaneDatas(): unknown[] {
    let text: string | null = null;
    try {
      text = this.storage.getItem(SETTINGS_STORAGE_KEY);
    } catch {
      return [];
    }
    const parsed = parseStoredSettings(text);
    return parsed.ok && Array.isArray(parsed.record.planeDatas) ? parsed.record.planeDatas : [];
  }
}
