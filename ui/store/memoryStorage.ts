import type { SettingsStorage } from "./settingsStorage";

/** An in-memory stand-in for the page's local storage, for stores created outside a page. */
export function memoryStorage(initial: Record<string, string> = {}): SettingsStorage & { entries: Map<string, string> } {
  const entries = new Map(Object.entries(initial));
  return {
    entries,
    getItem: (key) => entries.get(key) ?? null,
    setItem: (key, value) => void entries.set(key, value),
  };
}
