import type { WindowRecord } from "../types";

// A remembered window is its window's record, kept by the window's id.

export type WindowIdentity = Pick<WindowRecord, "id">;

export function sameWindow(a: WindowIdentity, b: WindowIdentity): boolean {
  return a.id === b.id;
}

/**
 * The identity of a stored entry, for sets of identities; undefined for an entry that is no record
 * (stored settings keep whatever a list held).
 */
export function identityText(entry: unknown): string | undefined {
  if (typeof entry !== "object" || entry === null) return undefined;
  const { id } = entry as Partial<WindowRecord>;
  return typeof id === "string" ? id : undefined;
}
