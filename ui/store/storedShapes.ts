import type { AppShortcut, Vec3, WindowRecord } from "./types";

// What the settings text holds comes from storage that a user or a broken write can change: nothing
// read back from it is taken on trust.

export type StoredRecord = Record<string, unknown>;

export function isStoredRecord(value: unknown): value is StoredRecord {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export type StoredKind = "list" | "record" | "number" | "string" | "boolean" | "other";

export function kindOf(value: unknown): StoredKind {
  if (Array.isArray(value)) return "list";
  if (isStoredRecord(value)) return "record";
  const type = typeof value;
  return type === "number" || type === "string" || type === "boolean" ? type : "other";
}

export function isPoint(value: unknown): value is Vec3 {
  return isStoredRecord(value) && [value.x, value.y, value.z].every((member) => typeof member === "number");
}

/**
 * A remembered window the workspace can use: its identity, and the place and size that are copied
 * onto the window it stands for.
 */
export function isRememberedWindow(value: unknown): value is WindowRecord {
  if (!isStoredRecord(value)) return false;
  const { workspaceKey, workspaceId, position, args } = value;
  return (
    typeof workspaceKey === "number" &&
    (workspaceId === undefined || typeof workspaceId === "number") &&
    isPoint(position) &&
    Array.isArray(args) &&
    args.length >= 2 &&
    typeof args[0] === "number" &&
    typeof args[1] === "number"
  );
}

/** Whether `text` is a whole http or https address: nothing else is embedded as a page of one's own. */
export function isWebAddress(text: string): boolean {
  try {
    const url = new URL(text);
    return (url.protocol === "http:" || url.protocol === "https:") && url.hostname !== "";
  } catch {
    return false;
  }
}

/** A launcher entry of the user's own: a title that is not blank and a web address. */
export function isAppShortcut(value: unknown): value is AppShortcut {
  return (
    isStoredRecord(value) &&
    typeof value.title === "string" &&
    value.title.trim() !== "" &&
    typeof value.address === "string" &&
    isWebAddress(value.address)
  );
}
