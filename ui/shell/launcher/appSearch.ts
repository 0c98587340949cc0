import type { AppEntry } from "../../store";

/** The catalog entries the launcher lists for a search text: name contains it, any case; hidden entries never. */
export function listedApps(apps: readonly AppEntry[], search: string): AppEntry[] {
  const wanted = search.toLowerCase();
  return apps.filter((entry) => entry.hideInAppList !== true && entry.name.toLowerCase().includes(wanted));
}
