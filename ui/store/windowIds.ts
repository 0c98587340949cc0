import type { WindowId } from "./types";

// A window's id is fixed for its life and travels with its remembered record. The initial windows and
// those of a new portal's workspace are made afresh at every start, so theirs are derived from what
// names them; a window the launcher opens draws one.

/** The id of a window of the initial workspaces: what its remembered record was known by before ids. */
export function initialWindowId(workspaceIndex: number, workspaceKey: number): WindowId {
  return `${workspaceIndex}:${workspaceKey}`;
}

/** The id of one of the windows every new portal's workspace starts with. */
export function portalWorkspaceWindowId(workspaceKey: number, name: string): WindowId {
  return `portal-${workspaceKey}:${name}`;
}

/** The id a stored record made before ids takes: the pair that identified it then. */
export function legacyWindowId(record: { workspaceKey?: unknown; workspaceId?: unknown }): WindowId {
  return `${typeof record.workspaceId === "number" ? record.workspaceId : "-"}:${String(record.workspaceKey)}`;
}

/** A fresh id for a window the user opens. */
export function newWindowId(random: () => number = Math.random): WindowId {
  const digits = (n: number) => Math.floor(random() * 36 ** n).toString(36).padStart(n, "0");
  return `w-${digits(6)}${digits(6)}`;
}
