import type { AppEntry, AppShortcut } from "../../store";

// Above every catalog id, so a shortcut's entry never shares an id (and a list key) with the catalog's.
const SHORTCUT_ID_BASE = 1000;

/** The user's shortcuts as launcher entries, after the catalog's. */
export function shortcutEntries(shortcuts: readonly AppShortcut[]): AppEntry[] {
  return shortcuts.map((shortcut, index) => ({ id: SHORTCUT_ID_BASE + index, key: "app_1", name: shortcut.title, icon: "WebsiteIcon", active: false }));
}

/**
 * The catalog entries the launcher lists for a search text: name contains it, any case; hidden entries
 * never, and an entry whose name is listed already not again (the catalog holds "Property Design" twice).
 */
export function listedApps(apps: readonly AppEntry[], search: string): AppEntry[] {
  const wanted = search.toLowerCase();
  const names = new Set<string>();
  return apps.filter((entry) => {
    if (entry.hideInAppList === true || names.has(entry.name) || !entry.name.toLowerCase().includes(wanted)) return false;
    names.add(entry.name);
    return true;
  });
}
