import type { WindowRecord } from "../types";

// A remembered window is identified by the pair (workspaceKey, workspaceId): workspaceKey alone
// repeats across workspaces (the two initial workspaces both number their windows from 0).

export type WindowIdentity = Pick<WindowRecord, "workspaceKey" | "workspaceId">;

export function sameWindow(a: WindowIdentity, b: WindowIdentity): boolean {
  return a.workspaceKey === b.workspaceKey && a.workspaceId === b.workspaceId;
}

/**
 * The identity of a stored entry as one text, for sets of identities; undefined for an entry that is
 * no record (stored settings keep whatever a list held).
 */
export function identityText(entry: unknown): string | undefined {
  if (typeof entry !== "object" || entry === null) return undefined;
  const { workspaceKey, workspaceId } = entry as Partial<WindowRecord>;
  return JSON.stringify([workspaceKey, workspaceId]);
}
