import type { AppEntry } from "./types";

/**
 * The launcher's catalog at every start. Entry 10 is the first entry keyed "settings", so every
 * lookup by that key lands on it and it carries the Dev Settings window's shown state.
 */
export const initialApps: readonly AppEntry[] = [
  { id: 1, key: "timeline", name: "Project TimeLine", icon: "ClockTime", active: false },
  { id: 2, key: "is_app", name: "Income Statement", icon: "IS", active: false },
  { id: 3, key: "", name: "Property Design", icon: "PenEdit", active: false },
  { id: 4, key: "", name: "Blueprint", icon: "Blueprint", active: false },
  { id: 5, key: "new_portal", name: "New Portal", icon: "NewPortal", active: false },
  { id: 6, key: "app_1", name: "Only Office - Document", icon: "OnlyOffice", active: false },
  { id: 7, key: "app_1", name: "Only Office - Sheets", icon: "OnlyOffice", active: false },
  { id: 8, key: "app_1", name: "Google", icon: "WebsiteIcon", active: false },
  { id: 9, key: "", name: "Property Design", icon: "PenEdit", active: false },
  { id: 10, key: "settings", name: "Open File", icon: "OpenFileIcon", active: true },
  { id: 11, key: "settings", name: "Settings", icon: "PenEdit", active: false, hideInAppList: true },
];
