import type { SettingsParams } from "./settingsParams";
import { parseStoredSettings } from "./settingsRestore";
import { isStorageFull, LeftOutWindows } from "./remembered/storageFull";

/** The part of the page's local storage the settings use. */
export interface SettingsStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export const SETTINGS_STORAGE_KEY = "settings";
/** The last good copy of the record: an interrupted write can damage the record, never both. */
export const PREVIOUS_SETTINGS_KEY = "settings.previous";
/** A record that could not be read at start, kept for inspection rather than overwritten. */
export const DAMAGED_SETTINGS_KEY = "settings.damaged";

/**
 * Writes the settings record to storage, whole, on every call, after keeping the last good copy
 * under PREVIOUS_SETTINGS_KEY. When storage is full a remembered window may be left out of the
 * stored copy (see LeftOutWindows). A write that fails anyway keeps the previous stored text as it was.
 */
export class SettingsWriter {
  private readonly leftOut = new LeftOutWindows();
  /** What the previous-copy key is known to hold, so an unchanged copy is not written again. */
  private previousHolds: string | null = null;

  /** `lastGood` is the readable record storage holds now, null when it holds none. */
  constructor(
    private readonly storage: SettingsStorage,
    private lastGood: string | null,
  ) {}

  write(params: SettingsParams): void {
    const planeDatas: unknown[] = Array.isArray(params.planeDatas) ? params.planeDatas : [];
    this.leftOut.forgetClosed(planeDatas);
    this.keepPrevious();
    const attempt = () => this.tryWrite(params);
    let failure = attempt();
    if (failure !== undefined && isStorageFull(failure)) {
      failure = this.leftOut.makeRoom(planeDatas, this.storedPlaneDatas(), attempt, failure);
    }
    if (failure !== undefined) {
      console.error("settings: could not write the settings to storage; the stored settings are unchanged", failure);
    }
  }

  /** A copy that cannot be kept costs only the copy: the record itself is still written. */
  private keepPrevious(): void {
    if (this.lastGood === null || this.previousHolds === this.lastGood) return;
    try {
      this.storage.setItem(PREVIOUS_SETTINGS_KEY, this.lastGood);
      this.previousHolds = this.lastGood;
    } catch (error) {
      console.warn("settings: could not keep the previous copy of the settings", error);
    }
  }

  private tryWrite(params: SettingsParams): unknown {
    try {
      const text = JSON.stringify(this.leftOut.storedCopy(params));
      this.storage.setItem(SETTINGS_STORAGE_KEY, text);
      this.lastGood = text;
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
