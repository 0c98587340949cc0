import type { SettingsParams } from "./settingsParams";
import type { WindowRecord } from "./types";
import { parseStoredSettings } from "./settingsRestore";

/** The part of the page's local storage the settings use. */
export interface SettingsStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export const SETTINGS_STORAGE_KEY = "settings";

// A remembered window is identified by the pair (workspaceKey, workspaceId).
function identity(entry: unknown): string | undefined {
  if (typeof entry !== "object" || entry === null) return undefined;
  const { workspaceKey, workspaceId } = entry as Partial<WindowRecord>;
  return JSON.stringify([workspaceKey, workspaceId]);
}

function isQuotaError(error: unknown): boolean {
  return error instanceof DOMException && (error.name === "QuotaExceededError" || error.code === 22);
}

/**
 * Writes the settings record through to storage, whole, on every call. A remembered window too large
 * for what storage has left (an image kept with its whole data address) would otherwise make every
 * later write fail, the theme and every slider included: the first write it breaks leaves it out of
 * the stored copy from then on. It stays in the store for this run. A write that fails anyway keeps
 * the previous stored text as it was.
 */
export class SettingsWriter {
  /** Identities of the remembered windows left out of the stored copy. */
  private readonly leftOut = new Set<string>();

  constructor(private readonly storage: SettingsStorage) {}

  write(params: SettingsParams): void {
    const planeDatas: unknown[] = Array.isArray(params.planeDatas) ? params.planeDatas : [];
    // Windows closed since are forgotten, so a later window with the same identity is stored again.
    for (const id of [...this.leftOut]) if (!planeDatas.some((entry) => identity(entry) === id)) this.leftOut.delete(id);

    let failure = this.tryWrite(params);
    if (failure === undefined) return;
    if (isQuotaError(failure)) {
      const tried: string[] = [];
      for (const entry of this.newEntriesLargestFirst(planeDatas)) {
        const id = identity(entry)!;
        this.leftOut.add(id);
        tried.push(id);
        failure = this.tryWrite(params);
        if (failure === undefined) {
          console.warn(
            "settings: storage is full; the remembered window",
            (entry as WindowRecord).workspaceKey,
            "is kept for this run only and left out of the stored settings",
          );
          return;
        }
      }
      // Not the new windows' fault: leave them in for the next write.
      for (const id of tried) this.leftOut.delete(id);
    }
    console.error("settings: could not write the settings to storage; the stored settings are unchanged", failure);
  }

  private tryWrite(params: SettingsParams): unknown {
    const stored =
      this.leftOut.size === 0 || !Array.isArray(params.planeDatas)
        ? params
        : { ...params, planeDatas: params.planeDatas.filter((entry) => !this.leftOut.has(identity(entry)!)) };
    try {
      this.storage.setItem(SETTINGS_STORAGE_KEY, JSON.stringify(stored));
      return undefined;
    } catch (error) {
      return error ?? new Error("storage refused the write");
    }
  }

  /**
   * The remembered windows that the stored copy does not hold yet and that are not left out already:
   * one of them is what no longer fits. Windows stored before are never left out, so a full storage
   * cannot cost what it already held.
   */
  private newEntriesLargestFirst(planeDatas: unknown[]): unknown[] {
    const stored = new Set<string | undefined>();
    let text: string | null = null;
    try {
      text = this.storage.getItem(SETTINGS_STORAGE_KEY);
    } catch {
      // Unreadable: every entry counts as new.
    }
    const parsed = parseStoredSettings(text);
    if (parsed.ok && Array.isArray(parsed.record.planeDatas)) for (const entry of parsed.record.planeDatas) stored.add(identity(entry));
    return planeDatas
      .filter((entry) => identity(entry) !== undefined && !stored.has(identity(entry)) && !this.leftOut.has(identity(entry)!))
      .map((entry) => ({ entry, size: JSON.stringify(entry).length }))
      .sort((a, b) => b.size - a.size)
      .map(({ entry }) => entry);
  }
}
