import type { SettingsStorage } from "./settingsStorage";

/**
 * An in-memory stand-in for the page's local storage, for stores created outside a page. With a
 * capacity (in characters of keys and values), a write that would exceed it fails as a full local
 * storage does and changes nothing.
 */
export function memoryStorage(
  initial: Record<string, string> = {},
  capacity = Infinity,
): SettingsStorage & { entries: Map<string, string> } {
  const entries = new Map(Object.entries(initial));
  const sizeWith = (key: string, value: string) =>
    [...entries].reduce((sum, [k, v]) => (k === key ? sum : sum + k.length + v.length), key.length + value.length);
  return {
    entries,
    getItem: (key) => entries.get(key) ?? null,
    setItem: (key, value) => {
      if (sizeWith(key, value) > capacity) throw new DOMException("the storage is full", "QuotaExceededError");
      entries.set(key, value);
    },
  };
}
