import type { WindowRecord } from "../types";
import { sameWindow, type WindowIdentity } from "./identity";

export function findRemembered(planeDatas: readonly WindowRecord[], record: WindowIdentity): WindowRecord | undefined {
  return planeDatas.find((entry) => sameWindow(entry, record));
}

/** The list with `record` in place of its remembered entry, or appended when it has none. */
export function saveRemembered(
  planeDatas: readonly WindowRecord[],
  record: WindowRecord,
): { planeDatas: WindowRecord[]; appended: boolean } {
  const index = planeDatas.findIndex((entry) => sameWindow(entry, record));
  if (index < 0) return { planeDatas: [...planeDatas, record], appended: true };
  return { planeDatas: planeDatas.map((entry, i) => (i === index ? record : entry)), appended: false };
}

/** Closing a window forgets it. */
export function dropRemembered(planeDatas: readonly WindowRecord[], id: WindowRecord["id"]): WindowRecord[] {
  return planeDatas.filter((entry) => entry.id !== id);
}

/**
 * The windows named by `ids` that have a remembered entry take its position and size, and a portal
 * the user named its name. Returns `windows` itself when nothing changes.
 */
export function applyRemembered(
  windows: WindowRecord[],
  planeDatas: readonly WindowRecord[],
  ids: readonly WindowRecord["id"][],
): WindowRecord[] {
  let changed = false;
  const next = windows.map((window) => {
    const entry = ids.includes(window.id) ? findRemembered(planeDatas, window) : undefined;
    const named = entry?.renamed === true && typeof entry.title === "string" && window.type === "portal";
    if (!entry || (sameSpot(window, entry) && sameSize(window, entry) && (!named || sameName(window, entry)))) return window;
    changed = true;
    const placed = { ...window, position: { ...entry.position }, args: [entry.args[0], entry.args[1]] as [number, number] };
    return named ? { ...placed, title: entry.title, renamed: true } : placed;
  });
  return changed ? next : windows;
}

/** `planeDatas` with every window that has no remembered entry appended; itself when none is missing. */
export function appendMissing(
  planeDatas: WindowRecord[],
  windows: readonly WindowRecord[],
): WindowRecord[] {
  const missing = windows.filter((window) => !findRemembered(planeDatas, window));
  return missing.length ? [...planeDatas, ...missing] : planeDatas;
}

function sameSpot(a: WindowRecord, b: WindowRecord): boolean {
  return a.position.x === b.position.x && a.position.y === b.position.y && a.position.z === b.position.z;
}

function sameName(a: WindowRecord, b: WindowRecord): boolean {
  return a.title === b.title && a.renamed === b.renamed;
}

function sameSize(a: WindowRecord, b: WindowRecord): boolean {
  return a.args[0] === b.args[0] && a.args[1] === b.args[1];
}
